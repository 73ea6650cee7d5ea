// The factor by which the windows follow the user's font: exactly 1 at the font they were
// designed for, so that nothing moves there; the ratio of the fonts above it; never below 1.
// The main window and its panels scaled by it once, also run at 144 dpi.
#include "DesignScale.h"
#include "GuiSupport.h"
#include "UMain.h"

#include <QFont>
#include <QTableView>

class DesignScaleTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void factor_data();
    void factor();
    void windowScaledOnce();
};

void DesignScaleTest::factor_data()
{
    QTest::addColumn<QFont>("font");
    QTest::addColumn<double>("scale");
    QFont pixels(QStringLiteral("DejaVu Sans"));
    const auto sized = [&pixels](int px) {
        pixels.setPixelSize(px);
        return pixels;
    };
    QTest::newRow("the desktop's default, 9 pt at 96 dpi")
        << QFont(QStringLiteral("Sans Serif"), 9) << 1.0;
    QTest::newRow("12 px, the designed font") << sized(12) << 1.0;
    QTest::newRow("15 px, 9 pt at 120 dpi") << sized(15) << 1.25;
    QTest::newRow("18 px, 9 pt at 144 dpi") << sized(18) << 1.5;
    QTest::newRow("10 px, smaller than designed") << sized(10) << 1.0;
}

void DesignScaleTest::factor()
{
    QFETCH(QFont, font);
    QFETCH(double, scale);
    const double measured = DesignScaleFor(font);
    if (scale == 1.0)
        QCOMPARE(measured, 1.0);
    else
        QVERIFY2(qAbs(measured - scale) < 0.01 * scale, qPrintable(QString::number(measured)));
}

void DesignScaleTest::windowScaledOnce()
{
    TfMain w;
    const auto place = [&w](const char *name) { return Child<QWidget>(&w, name)->geometry(); };
    QCOMPARE(w.size(), Scaled(QSize(866, 748)));
    QCOMPARE(w.minimumSize(), Scaled(QSize(866, 748)));
    QCOMPARE(place("Panel1").height(), Scaled(312));
    QCOMPARE(place("XiPanel2"), Scaled(QRect(8, 4, 841, 299)));
    QCOMPARE(place("LVItog"), Scaled(QRect(8, 222, 825, 20)));
    QCOMPARE(place("ButvRac"), Scaled(QRect(8, 281, 90, 25)));
    auto *ration = Child<QTableView>(&w, "LVRac");
    QCOMPARE(ration->columnWidth(1), Scaled(300));
    QCOMPARE(ration->columnWidth(7), Scaled(50));
}

SYTOMIR_GUI_TEST_MAIN(DesignScaleTest)
#include "DesignScaleTest.moc"
