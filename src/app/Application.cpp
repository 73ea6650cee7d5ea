/*
 * Sets the application's name and runs every event dispatch, and every handler started outside the
 * loop, under Guard; Qt's Russian base texts are installed only when their file loads.
 */
#include "Application.h"

#include <QLibraryInfo>
#include <QTranslator>

TApplication::TApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Сытомир"));
    setApplicationDisplayName(QString());
}

bool TApplication::notify(QObject *receiver, QEvent *event)
{
    // Stays false whenever the dispatch never reaches its assignment.
    bool result = false;
    Guard([&] { result = QApplication::notify(receiver, event); });
    return result;
}

void TApplication::Dispatch(const std::function<void()> &handler)
{
    Guard(handler);
}

void TApplication::LoadTranslations()
{
    auto *qt = new QTranslator(this);
    if (qt->load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(qt);
}
