#include "CalcOffice.h"

#include <com/sun/star/awt/FontWeight.hpp>
#include <com/sun/star/beans/XMultiPropertySet.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/bridge/XUnoUrlResolver.hpp>
#include <com/sun/star/connection/NoConnectException.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/container/XNameAccess.hpp>
#include <com/sun/star/container/XNamed.hpp>
#include <com/sun/star/frame/XComponentLoader.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/io/IOException.hpp>
#include <com/sun/star/lang/XMultiComponentFactory.hpp>
#include <com/sun/star/lang/XMultiServiceFactory.hpp>
#include <com/sun/star/sheet/CellFlags.hpp>
#include <com/sun/star/sheet/XCellRangeData.hpp>
#include <com/sun/star/sheet/XSheetCellRangeContainer.hpp>
#include <com/sun/star/sheet/XSheetOperation.hpp>
#include <com/sun/star/sheet/XSpreadsheetDocument.hpp>
#include <com/sun/star/style/XStyleFamiliesSupplier.hpp>
#include <com/sun/star/table/BorderLineStyle.hpp>
#include <com/sun/star/table/CellHoriJustify.hpp>
#include <com/sun/star/table/CellRangeAddress.hpp>
#include <com/sun/star/table/TableBorder2.hpp>
#include <com/sun/star/table/XCell.hpp>
#include <com/sun/star/table/XCellRange.hpp>
#include <com/sun/star/table/XColumnRowRange.hpp>
#include <com/sun/star/text/XTextRange.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>
#include <com/sun/star/util/XCloseable.hpp>
#include <com/sun/star/util/XNumberFormats.hpp>
#include <com/sun/star/util/XNumberFormatsSupplier.hpp>
#include <cppuhelper/bootstrap.hxx>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>

#include <atomic>
#include <fcntl.h>
#include <mutex>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

using namespace com::sun::star;
using com::sun::star::uno::Any;
using com::sun::star::uno::Reference;
using com::sun::star::uno::Sequence;
using com::sun::star::uno::UNO_QUERY_THROW;
using rtl::OUString;

namespace {

// How long a freshly started office may take to accept the connection.
constexpr int ConnectTimeoutMs = 45000;

OUString U(const QString &s)
{
    return OUString(reinterpret_cast<const sal_Unicode *>(s.utf16()), s.size());
}

OUString U(const char *ascii)
{
    return OUString::createFromAscii(ascii);
}

QString Q(const OUString &s)
{
    return QString::fromUtf16(reinterpret_cast<const char16_t *>(s.getStr()), s.getLength());
}

OUString FileUrl(const QString &file)
{
    return U(QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()).toString(QUrl::FullyEncoded));
}

template <typename T> Sequence<T> Seq(std::initializer_list<T> items)
{
    return Sequence<T>(items.begin(), sal_Int32(items.size()));
}

beans::PropertyValue Property(const char *name, const Any &value)
{
    beans::PropertyValue p;
    p.Name = U(name);
    p.Value = value;
    return p;
}

// Runs one piece of office work; an exception of the office becomes EOfficeError.
template <typename F> auto Guarded(F &&work) -> decltype(work())
{
    try {
        return work();
    } catch (const uno::Exception &e) {
        const QString text = Q(e.Message).trimmed();
        throw EOfficeError(text.isEmpty() ? QStringLiteral("Офис не ответил на вызов.") : text);
    }
}

// "B4" → column 1, row 3 (both from 0).
bool ParseCell(const QString &cell, sal_Int32 &column, sal_Int32 &row)
{
    static const QRegularExpression re(QStringLiteral("^([A-Z]{1,3})([0-9]{1,7})$"));
    const QRegularExpressionMatch m = re.match(cell.trimmed());
    if (!m.hasMatch())
        return false;
    column = 0;
    for (QChar c : m.captured(1))
        column = column * 26 + (c.unicode() - 'A' + 1);
    column -= 1;
    row = m.captured(2).toInt() - 1;
    return row >= 0;
}

table::CellRangeAddress RangeAddress(const QString &range)
{
    table::CellRangeAddress a;
    a.Sheet = 0;
    const QStringList ends = range.split(QLatin1Char(':'));
    const QString last = ends.size() == 2 ? ends[1] : ends[0];
    if (ends.size() > 2 || !ParseCell(ends[0], a.StartColumn, a.StartRow) ||
        !ParseCell(last, a.EndColumn, a.EndRow))
        throw EOfficeError(QStringLiteral("Неверный адрес ячеек «%1».").arg(range));
    return a;
}

table::BorderLine2 ThinLine()
{
    table::BorderLine2 line;
    line.Color = 0;
    line.LineStyle = table::BorderLineStyle::SOLID;
    line.OuterLineWidth = 26; // 0.75 pt, Excel's thin line
    line.LineWidth = 26;
    return line;
}

bool HasLine(const Any &value)
{
    table::BorderLine2 line;
    return (value >>= line) && line.LineStyle == table::BorderLineStyle::SOLID &&
           (line.OuterLineWidth > 0 || line.LineWidth > 0);
}

lang::Locale OfficeLocale(const QLocale &locale)
{
    lang::Locale l;
    if (locale.language() == QLocale::C) {
        l.Language = U("en");
        l.Country = U("US");
    } else {
        l.Language = U(QLocale::languageToCode(locale.language()));
        l.Country = U(QLocale::territoryToCode(locale.territory()));
    }
    return l;
}

bool ProcessAlive(pid_t pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    const qsizetype close = line.lastIndexOf(')');
    return close > 0 && close + 2 < line.size() && line.at(close + 2) != 'Z';
}

// The component context of this process, from the office's own type and service registries;
// made once and kept, as UNO expects.
Reference<uno::XComponentContext> LocalContext()
{
    static Reference<uno::XComponentContext> context = [] {
        const QString program = QStringLiteral(SYTOMIR_OFFICE_PROGRAM);
        return Guarded([&] {
            return cppu::defaultBootstrap_InitialComponentContext(
                FileUrl(program + QStringLiteral("/unorc")));
        });
    }();
    return context;
}

} // namespace

// ---------------------------------------------------------------------------------------------

struct TCalcDoc::TImpl {
    Reference<lang::XComponent> component;
    Reference<table::XCellRange> sheet;
    lang::Locale locale;

    Reference<table::XCellRange> Range(const QString &range) const
    {
        RangeAddress(range); // refuse what the office would misread
        return sheet->getCellRangeByName(U(range));
    }

    // One property set over every listed range: one range itself, several through a range
    // container of the document.
    Reference<beans::XPropertySet> Ranges(const QString &ranges) const
    {
        const QStringList list = ranges.split(QLatin1Char(';'), Qt::SkipEmptyParts);
        if (list.size() == 1)
            return Reference<beans::XPropertySet>(Range(list[0]), UNO_QUERY_THROW);
        Sequence<table::CellRangeAddress> addresses(list.size());
        for (qsizetype i = 0; i < list.size(); ++i)
            addresses.getArray()[i] = RangeAddress(list[i]);
        Reference<lang::XMultiServiceFactory> factory(component, UNO_QUERY_THROW);
        Reference<sheet::XSheetCellRangeContainer> container(
            factory->createInstance(U("com.sun.star.sheet.SheetCellRanges")), UNO_QUERY_THROW);
        container->addRangeAddresses(addresses, false);
        return Reference<beans::XPropertySet>(container, UNO_QUERY_THROW);
    }

    void SetProperties(const QString &ranges, const Sequence<OUString> &names,
                       const Sequence<Any> &values) const
    {
        Reference<beans::XMultiPropertySet>(Ranges(ranges), UNO_QUERY_THROW)
            ->setPropertyValues(names, values);
    }
};

TCalcDoc::TCalcDoc(std::unique_ptr<TImpl> impl) : d(std::move(impl)) {}

TCalcDoc::~TCalcDoc()
{
    try {
        Reference<util::XCloseable> closeable(d->component, uno::UNO_QUERY);
        if (closeable.is())
            closeable->close(true);
        else if (d->component.is())
            d->component->dispose();
    } catch (const uno::Exception &) {
        // An office that is gone has nothing left to close.
    }
}

void TCalcDoc::SetValues(const QString &range, const QList<QVariantList> &rows)
{
    Guarded([&] {
        Sequence<Sequence<Any>> data(rows.size());
        for (qsizetype r = 0; r < rows.size(); ++r) {
            Sequence<Any> row(rows[r].size());
            for (qsizetype c = 0; c < rows[r].size(); ++c) {
                const QVariant &v = rows[r][c];
                if (v.typeId() == QMetaType::QString)
                    row.getArray()[c] <<= U(v.toString());
                else if (!v.isNull())
                    row.getArray()[c] <<= v.toDouble();
            }
            data.getArray()[r] = row;
        }
        Reference<sheet::XCellRangeData>(d->Range(range), UNO_QUERY_THROW)->setDataArray(data);
    });
}

void TCalcDoc::SetNumberFormat(const QString &ranges, const QString &code)
{
    Guarded([&] {
        Reference<util::XNumberFormats> formats =
            Reference<util::XNumberFormatsSupplier>(d->component, UNO_QUERY_THROW)
                ->getNumberFormats();
        sal_Int32 key = formats->queryKey(U(code), d->locale, false);
        if (key < 0)
            key = formats->addNew(U(code), d->locale);
        d->Ranges(ranges)->setPropertyValue(U("NumberFormat"), Any(key));
    });
}

void TCalcDoc::SetBorders(const QString &ranges, Borders borders)
{
    Guarded([&] {
        table::TableBorder2 b;
        b.TopLine = b.BottomLine = b.LeftLine = b.RightLine = b.VerticalLine = ThinLine();
        b.IsTopLineValid = b.IsBottomLineValid = b.IsLeftLineValid = b.IsRightLineValid =
            b.IsVerticalLineValid = true;
        if (borders == FullGrid) {
            b.HorizontalLine = ThinLine();
            b.IsHorizontalLineValid = true;
        }
        d->Ranges(ranges)->setPropertyValue(U("TableBorder2"), Any(b));
    });
}

void TCalcDoc::SetFont(const QString &ranges, int color, bool bold)
{
    Guarded([&] {
        const auto names = Seq<OUString>({U("CharColor"), U("CharWeight")});
        const auto values =
            Seq<Any>({Any(sal_Int32(color)),
                      Any(float(bold ? awt::FontWeight::BOLD : awt::FontWeight::NORMAL))});
        d->SetProperties(ranges, names, values);
    });
}

void TCalcDoc::SetFontHeight(const QString &ranges, double points)
{
    Guarded([&] { d->Ranges(ranges)->setPropertyValue(U("CharHeight"), Any(float(points))); });
}

void TCalcDoc::SetFill(const QString &ranges, int color)
{
    Guarded([&] {
        const auto names = Seq<OUString>({U("IsCellBackgroundTransparent"), U("CellBackColor")});
        const auto values = Seq<Any>({Any(color < 0), Any(sal_Int32(color))});
        d->SetProperties(ranges, names, values);
    });
}

void TCalcDoc::SetAlignment(const QString &ranges, Align align)
{
    Guarded([&] {
        const table::CellHoriJustify justify = align == Left     ? table::CellHoriJustify_LEFT
                                               : align == Centre ? table::CellHoriJustify_CENTER
                                                                 : table::CellHoriJustify_RIGHT;
        d->Ranges(ranges)->setPropertyValue(U("HoriJustify"), Any(justify));
    });
}

void TCalcDoc::ClearContents(const QString &ranges)
{
    Guarded([&] {
        Reference<sheet::XSheetOperation>(d->Ranges(ranges), UNO_QUERY_THROW)
            ->clearContents(sheet::CellFlags::VALUE | sheet::CellFlags::DATETIME |
                            sheet::CellFlags::STRING | sheet::CellFlags::FORMULA);
    });
}

void TCalcDoc::SetColumnWidths(const QList<double> &millimetres)
{
    Guarded([&] {
        Reference<container::XIndexAccess> columns(
            Reference<table::XColumnRowRange>(d->sheet, UNO_QUERY_THROW)->getColumns(),
            UNO_QUERY_THROW);
        for (qsizetype i = 0; i < millimetres.size(); ++i)
            Reference<beans::XPropertySet>(columns->getByIndex(sal_Int32(i)), UNO_QUERY_THROW)
                ->setPropertyValue(U("Width"), Any(sal_Int32(millimetres[i] * 100)));
    });
}

void TCalcDoc::SetPageA4()
{
    Guarded([&] {
        Reference<container::XNameAccess> families =
            Reference<style::XStyleFamiliesSupplier>(d->component, UNO_QUERY_THROW)
                ->getStyleFamilies();
        Reference<container::XNameAccess> pages(families->getByName(U("PageStyles")),
                                                UNO_QUERY_THROW);
        Reference<beans::XMultiPropertySet> page(pages->getByName(U("Default")), UNO_QUERY_THROW);
        const auto names = Seq<OUString>({U("BottomMargin"), U("FooterIsOn"), U("HeaderIsOn"),
                                          U("Height"), U("IsLandscape"), U("LeftMargin"),
                                          U("RightMargin"), U("TopMargin"), U("Width")});
        const auto values =
            Seq<Any>({Any(sal_Int32(1000)), Any(false), Any(false), Any(sal_Int32(29700)),
                      Any(false), Any(sal_Int32(1000)), Any(sal_Int32(1000)), Any(sal_Int32(1000)),
                      Any(sal_Int32(21000))});
        page->setPropertyValues(names, values);
    });
}

void TCalcDoc::SetSheetName(const QString &name)
{
    Guarded([&] { Reference<container::XNamed>(d->sheet, UNO_QUERY_THROW)->setName(U(name)); });
}

void TCalcDoc::StoreAsExcel97(const QString &file)
{
    Guarded([&] {
        const auto args = Seq<beans::PropertyValue>(
            {Property("FilterName", Any(U("MS Excel 97"))), Property("Overwrite", Any(true))});
        try {
            Reference<frame::XStorable>(d->component, UNO_QUERY_THROW)
                ->storeToURL(FileUrl(file), args);
        } catch (const io::IOException &) {
            // The office's own text here is an internal error code.
            throw EOfficeError(QStringLiteral("Файл %1 не записан: он открыт в другой "
                                              "программе или папка недоступна.")
                                   .arg(QDir::toNativeSeparators(file)));
        }
    });
}

TCellLook TCalcDoc::Look(const QString &cell)
{
    return Guarded([&] {
        TCellLook look;
        Reference<table::XCell> c(d->Range(cell)->getCellByPosition(0, 0));
        switch (c->getType()) {
        case table::CellContentType_VALUE:
            look.kind = TCellLook::Value;
            break;
        case table::CellContentType_TEXT:
            look.kind = TCellLook::Text;
            break;
        case table::CellContentType_FORMULA:
            look.kind = TCellLook::Formula;
            break;
        default:
            look.kind = TCellLook::Empty;
        }
        look.value = c->getValue();
        look.text = Q(Reference<text::XTextRange>(c, UNO_QUERY_THROW)->getString());
        Reference<beans::XPropertySet> p(c, UNO_QUERY_THROW);
        sal_Int32 key = 0;
        p->getPropertyValue(U("NumberFormat")) >>= key;
        Reference<beans::XPropertySet> format =
            Reference<util::XNumberFormatsSupplier>(d->component, UNO_QUERY_THROW)
                ->getNumberFormats()
                ->getByKey(key);
        OUString code;
        format->getPropertyValue(U("FormatString")) >>= code;
        look.numberFormat = Q(code);
        sal_Int32 color = -1;
        p->getPropertyValue(U("CharColor")) >>= color;
        look.fontColor = color;
        float weight = 0;
        p->getPropertyValue(U("CharWeight")) >>= weight;
        look.bold = weight >= awt::FontWeight::BOLD;
        bool transparent = true;
        p->getPropertyValue(U("IsCellBackgroundTransparent")) >>= transparent;
        sal_Int32 fill = -1;
        p->getPropertyValue(U("CellBackColor")) >>= fill;
        look.fill = transparent ? -1 : fill;
        look.left = HasLine(p->getPropertyValue(U("LeftBorder2")));
        look.top = HasLine(p->getPropertyValue(U("TopBorder2")));
        look.right = HasLine(p->getPropertyValue(U("RightBorder2")));
        look.bottom = HasLine(p->getPropertyValue(U("BottomBorder2")));
        return look;
    });
}

// ---------------------------------------------------------------------------------------------

struct TCalcOffice::TImpl {
    // Held by the thread that starts the office or works on its documents.
    std::mutex work;
    Reference<frame::XComponentLoader> desktop;

    // The process side, also touched by Kill() from any thread.
    std::mutex process;
    pid_t watcher = 0; // our child: the shell that ends the office when its pipe closes
    pid_t office = 0;  // the office, leader of its own process group
    int lifeline = -1; // our end of the watcher's pipe
    std::atomic<qint64> group{0};
    int starts = 0;
    QByteArray pipeUrl;

    // Ends the office through its watcher and waits for the watcher. The caller holds
    // `process`.
    void EndLocked()
    {
        if (lifeline >= 0) {
            ::close(lifeline);
            lifeline = -1;
        }
        if (office > 0)
            ::kill(-office, SIGKILL);
        if (watcher > 0) {
            while (::waitpid(watcher, nullptr, 0) < 0 && errno == EINTR) {
            }
        }
        watcher = 0;
        office = 0;
        group = 0;
    }

    bool Alive()
    {
        std::lock_guard lock(process);
        return office > 0 && ProcessAlive(office);
    }

    void Launch();
    void Connect();
};

void TCalcOffice::TImpl::Launch()
{
    const QString soffice = QStringLiteral(SYTOMIR_OFFICE_PROGRAM "/soffice");
    if (!QFileInfo(soffice).isExecutable())
        throw EOfficeError(QStringLiteral("Не найдена программа %1.").arg(soffice));
    QTemporaryDir profile(QDir::tempPath() + QStringLiteral("/sytomir-office-XXXXXX"));
    if (!profile.isValid())
        throw EOfficeError(QStringLiteral("Не создается временная папка для офиса."));
    std::lock_guard lock(process);
    const QByteArray pipeName =
        QStringLiteral("sytomir-%1-%2").arg(::getpid()).arg(++starts).toUtf8();
    // The watcher starts the office in a session (and so a process group) of its own, says
    // its pid, and waits for its pipe to close, which happens when this program lets go of it
    // or ends in any way; it then kills the group and removes the profile. It runs in a
    // process group of its own too, so that a signal to our group does not take it along.
    const QByteArray profileUrl = QUrl::fromLocalFile(profile.path()).toEncoded();
    // A killed office leaves its two pipes behind as socket files in /tmp: ours, and the one
    // it keeps against a second office on the same profile, named after the MD5 of the
    // profile's URL in UTF-16 (hex digits without leading zeros). The watcher removes them
    // with the profile.
    const QByteArray socketPrefix = "/tmp/OSL_PIPE_" + QByteArray::number(::getuid()) + "_";
    QByteArray profileHash;
    const QString profileUrlText = QString::fromLatin1(profileUrl);
    for (char byte :
         QCryptographicHash::hash(QByteArray(reinterpret_cast<const char *>(profileUrlText.utf16()),
                                             profileUrlText.size() * 2),
                                  QCryptographicHash::Md5))
        profileHash += QByteArray::number(quint8(byte), 16);
    const QByteArray script =
        "profile=$1; sockets=\"$2 $3\"; shift 3; "
        "setsid \"$@\" </dev/null >/dev/null 2>&1 & echo $!; "
        "read -r _; kill -s KILL -- -$! $! 2>/dev/null; rm -rf -- \"$profile\" $sockets";
    const QByteArray args[] = {
        "/bin/sh",
        "-c",
        script,
        "sytomir-office-watch",
        profile.path().toUtf8(),
        socketPrefix + pipeName,
        socketPrefix + "SingleOfficeIPC_" + profileHash,
        soffice.toUtf8(),
        "--headless",
        "--invisible",
        "--norestore",
        "--nolockcheck",
        "--nodefault",
        "--nologo",
        "-env:UserInstallation=" + profileUrl,
        "--accept=pipe,name=" + pipeName + ";urp;",
    };
    std::vector<char *> argv;
    for (const QByteArray &a : args)
        argv.push_back(const_cast<char *>(a.constData()));
    argv.push_back(nullptr);

    int life[2];
    int said[2];
    if (::pipe2(life, O_CLOEXEC) != 0)
        throw EOfficeError(QString::fromLocal8Bit(strerror(errno)));
    if (::pipe2(said, O_CLOEXEC) != 0) {
        ::close(life[0]);
        ::close(life[1]);
        throw EOfficeError(QString::fromLocal8Bit(strerror(errno)));
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, life[0], 0);
    posix_spawn_file_actions_adddup2(&actions, said[1], 1);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attr, 0);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, "/bin/sh", &actions, &attr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    ::close(life[0]);
    ::close(said[1]);
    if (rc != 0) {
        ::close(life[1]);
        ::close(said[0]);
        throw EOfficeError(QString::fromLocal8Bit(strerror(rc)));
    }
    watcher = pid;
    lifeline = life[1];
    profile.setAutoRemove(false); // the watcher removes it after the office

    QByteArray line;
    char c;
    while (::read(said[0], &c, 1) == 1 && c != '\n')
        line.append(c);
    ::close(said[0]);
    office = line.toInt();
    if (office <= 0) {
        EndLocked();
        throw EOfficeError(QStringLiteral("Офис не запустился."));
    }
    group = office;
    desktop.clear();
    pipeUrl = "uno:pipe,name=" + pipeName + ";urp;StarOffice.ComponentContext";
}

void TCalcOffice::TImpl::Connect()
{
    Reference<uno::XComponentContext> local = LocalContext();
    Reference<bridge::XUnoUrlResolver> resolver = Guarded([&] {
        return Reference<bridge::XUnoUrlResolver>(
            local->getServiceManager()->createInstanceWithContext(
                U("com.sun.star.bridge.UnoUrlResolver"), local),
            UNO_QUERY_THROW);
    });
    const QDeadlineTimer deadline(ConnectTimeoutMs);
    for (;;) {
        try {
            Reference<uno::XComponentContext> remote(
                resolver->resolve(U(QString::fromLatin1(pipeUrl))), UNO_QUERY_THROW);
            desktop.set(remote->getServiceManager()->createInstanceWithContext(
                            U("com.sun.star.frame.Desktop"), remote),
                        UNO_QUERY_THROW);
            return;
        } catch (const connection::NoConnectException &) {
        } catch (const uno::Exception &e) {
            throw EOfficeError(Q(e.Message));
        }
        if (!Alive())
            throw EOfficeError(QStringLiteral("Офис завершился, не успев запуститься."));
        if (deadline.hasExpired())
            throw EOfficeError(
                QStringLiteral("Офис не ответил за %1 с.").arg(ConnectTimeoutMs / 1000));
        QThread::msleep(50);
    }
}

// ---------------------------------------------------------------------------------------------

TCalcOffice::TCalcOffice() : d(std::make_unique<TImpl>())
{
    // The office's types live in program/types/*.rdb, which unorc reaches through the
    // fundamental bootstrap file. Set here, on the thread that makes the office object, before
    // any worker thread could read the environment.
    qputenv("URE_BOOTSTRAP", "vnd.sun.star.pathname:" SYTOMIR_OFFICE_PROGRAM "/fundamentalrc");
}

TCalcOffice::~TCalcOffice()
{
    Kill();
}

TCalcOffice &TCalcOffice::Instance()
{
    // Never destroyed: UNO references must not be let go during static destruction. The
    // office itself ends with the application object, or with the process at the latest.
    static TCalcOffice *office = [] {
        auto *o = new TCalcOffice;
        qAddPostRoutine([] { TCalcOffice::Instance().Kill(); });
        return o;
    }();
    return *office;
}

void TCalcOffice::Start()
{
    std::lock_guard lock(d->work);
    if (d->desktop.is() && d->Alive())
        return;
    {
        std::lock_guard processLock(d->process);
        d->EndLocked();
    }
    d->desktop.clear();
    d->Launch();
    try {
        d->Connect();
    } catch (...) {
        Kill();
        throw;
    }
}

namespace {

std::unique_ptr<TCalcDoc::TImpl> Load(const Reference<frame::XComponentLoader> &desktop,
                                      const OUString &url,
                                      const Sequence<beans::PropertyValue> &args)
{
    if (!desktop.is())
        throw EOfficeError(QStringLiteral("Офис не запущен."));
    return Guarded([&] {
        auto impl = std::make_unique<TCalcDoc::TImpl>();
        impl->component = desktop->loadComponentFromURL(url, U("_blank"), 0, args);
        Reference<sheet::XSpreadsheetDocument> doc(impl->component, uno::UNO_QUERY);
        if (!doc.is())
            throw EOfficeError(QStringLiteral("Это не книга электронной таблицы."));
        Reference<container::XIndexAccess> sheets(doc->getSheets(), UNO_QUERY_THROW);
        impl->sheet.set(sheets->getByIndex(0), UNO_QUERY_THROW);
        impl->locale = OfficeLocale(QLocale());
        return impl;
    });
}

} // namespace

std::unique_ptr<TCalcDoc> TCalcOffice::Open(const QString &file)
{
    std::lock_guard lock(d->work);
    if (!QFileInfo(file).isFile())
        throw EOfficeError(
            QStringLiteral("Файл %1 не найден.").arg(QDir::toNativeSeparators(file)));
    // As a template: the office then keeps no lock file beside the user's file.
    const auto args = Seq<beans::PropertyValue>(
        {Property("Hidden", Any(true)), Property("AsTemplate", Any(true))});
    return std::unique_ptr<TCalcDoc>(new TCalcDoc(Load(d->desktop, FileUrl(file), args)));
}

std::unique_ptr<TCalcDoc> TCalcOffice::NewDocument()
{
    std::lock_guard lock(d->work);
    const auto args = Seq<beans::PropertyValue>({Property("Hidden", Any(true))});
    return std::unique_ptr<TCalcDoc>(
        new TCalcDoc(Load(d->desktop, U("private:factory/scalc"), args)));
}

void TCalcOffice::Kill()
{
    std::lock_guard lock(d->process);
    d->EndLocked();
}

qint64 TCalcOffice::ProcessGroup() const
{
    return d->group;
}
