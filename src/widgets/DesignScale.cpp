#include "DesignScale.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QRegularExpression>
#include <QTreeView>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

// A line with the letters of the windows' texts, digits included.
const QString Sample =
    QStringLiteral("Съешь же ещё этих мягких французских булок, да выпей чаю. 0123456789");

int Round(double v)
{
    return int(std::lround(v));
}

} // namespace

double DesignScaleFor(const QFont &font)
{
    QFont designed(QStringLiteral("DejaVu Sans"));
    designed.setPixelSize(12);
    const QFontMetricsF user(font), design(designed);
    const double wide = user.horizontalAdvance(Sample) / design.horizontalAdvance(Sample);
    const double high = user.height() / design.height();
    return std::max({1.0, wide, high});
}

double DesignScale()
{
    static const double scale = DesignScaleFor(QApplication::font());
    return scale;
}

int Scaled(int designed)
{
    return Round(designed * DesignScale());
}

QPoint Scaled(const QPoint &designed)
{
    return {Scaled(designed.x()), Scaled(designed.y())};
}

QSize Scaled(const QSize &designed)
{
    return {Scaled(designed.width()), Scaled(designed.height())};
}

QRect Scaled(const QRect &designed)
{
    const QPoint topLeft = Scaled(designed.topLeft());
    const QPoint end = Scaled(designed.topLeft() + QPoint(designed.width(), designed.height()));
    return {topLeft, QSize(end.x() - topLeft.x(), end.y() - topLeft.y())};
}

namespace {

// A limit of a size: 0 (none below) and the largest size (none above) stay as they are.
int ScaledLimit(int limit)
{
    return limit <= 0 || limit >= QWIDGETSIZE_MAX ? limit : Scaled(limit);
}

void ScaleLimits(QWidget *w)
{
    w->setMinimumSize(ScaledLimit(w->minimumWidth()), ScaledLimit(w->minimumHeight()));
    w->setMaximumSize(ScaledLimit(w->maximumWidth()), ScaledLimit(w->maximumHeight()));
}

QString ScaledStyleSheet(const QString &sheet)
{
    static const QRegularExpression pixels(QStringLiteral("(\\d+)px"));
    QString scaled;
    qsizetype done = 0;
    for (const QRegularExpressionMatch &m : pixels.globalMatch(sheet)) {
        scaled += sheet.mid(done, m.capturedStart() - done) +
                  QString::number(Scaled(m.captured(1).toInt())) + QStringLiteral("px");
        done = m.capturedEnd();
    }
    return scaled + sheet.mid(done);
}

} // namespace

void ScaleDesign(QWidget *window)
{
    if (DesignScale() == 1.0)
        return;
    // Taken first: a main window grows with its central widget once that is scaled.
    const QSize designed = window->size();
    // The controls the design placed carry its names; the parts a control makes of itself
    // (viewports, scroll bars, headers, inner fields) have none or Qt's own and follow it.
    for (QWidget *w : window->findChildren<QWidget *>()) {
        const QString name = w->objectName();
        if (name.isEmpty() || name.startsWith(QStringLiteral("qt_")))
            continue;
        ScaleLimits(w);
        w->setGeometry(Scaled(w->geometry()));
        if (auto *tree = qobject_cast<QTreeView *>(w))
            tree->setIndentation(Scaled(tree->indentation()));
        if (!w->styleSheet().isEmpty())
            w->setStyleSheet(ScaledStyleSheet(w->styleSheet()));
    }
    ScaleLimits(window);
    window->resize(Scaled(designed));
    if (!window->styleSheet().isEmpty())
        window->setStyleSheet(ScaledStyleSheet(window->styleSheet()));
}
