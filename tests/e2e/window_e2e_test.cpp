// The calculator window on a real X display, driven by real X input: the worked example's castle
// is stored with no melee attackers; typing 100 into wave 1's melee count and pressing Enter must
// show a loss of 44 and 276 left, and closing must store the typed count.
#include "settings/profile_file.h"
#include "ui/calculator_window.h"
#include "ui/digit_field.h"

#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <fstream>
#include <sstream>

namespace {

const char kWorkedExample[] = R"(; the worked example, before the melee attackers are typed in
[Parameters]
Troops=320
basewall=80
castellanwall=20
commanderwall=30
castellanranged=10
basemoat=20
castellanmoat=10
commandermoat=10
castellanmelee=10
commandermelee=20
commanderranged=10
mnumber1=0
rnumber1=80
1toolnumber1=2
2toolnumber1=3
slot1=1
slot2=4
slot3=7
moat=35
[Tools type]
tooltype1=2
2ndtooltype1=1
[Off type]
mofftype1=1
rofftype1=1
)";

void XInput(const QStringList &arguments)
{
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), arguments);
    QVERIFY(xdotool.waitForFinished(10000));
    QCOMPARE(xdotool.exitCode(), 0);
}

} // namespace

class WindowOnX : public QObject {
    Q_OBJECT
private slots:
    void typedCountIsFoughtAndStored()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const std::string options = dir.filePath(QStringLiteral("options.ini")).toStdString();
        std::ofstream(options, std::ios::binary) << kWorkedExample;
        ProfileFile settings(options);
        ProfileFile custom(dir.filePath(QStringLiteral("custom.ini")).toStdString());

        TForm1 form(settings, custom);
        QStringList errors;
        form.showError = [&](const QString &text) { errors << text; };
        form.FormCreate();
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTRY_COMPARE(form.Session().State().recalcenabled, std::uint16_t{1});

        // No window manager: the client area starts at the design place.
        const QPoint field = form.Edit(15)->mapToGlobal(QPoint(5, 5));
        XInput({QStringLiteral("mousemove"), QString::number(field.x()), QString::number(field.y()),
                QStringLiteral("click"), QStringLiteral("1")});
        XInput({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), QStringLiteral("100")});
        XInput({QStringLiteral("key"), QStringLiteral("Return")});
        QTRY_COMPARE(form.Label(40)->text(), QStringLiteral("44"));
        QCOMPARE(form.Label(10)->text(), QStringLiteral("276"));
        QCOMPARE(form.Edit(15)->text(), QStringLiteral("100"));
        QCOMPARE(form.Label(16)->text(), QStringLiteral("90"));
        QCOMPARE(form.Label(17)->text(), QStringLiteral("135"));
        QCOMPARE(form.Label(18)->text(), QStringLiteral("55"));
        QVERIFY(errors.isEmpty());

        form.close();
        std::ifstream in(options, std::ios::binary);
        std::stringstream saved;
        saved << in.rdbuf();
        QVERIFY(saved.str().find("\nmnumber1=100\n") != std::string::npos);
        QVERIFY(saved.str().starts_with("; the worked example"));
    }
};

QTEST_MAIN(WindowOnX)
#include "window_e2e_test.moc"
