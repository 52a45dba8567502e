// The calculator window on a real X display, driven by real X input: the worked example's castle
// is stored with no melee attackers in wave 1; typing 100 into wave 1's melee count and pressing Enter must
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

// The worked example's castle, stored without wave 1's melee attackers.
std::string CastleWithoutMeleeAttackers()
{
    std::ifstream in(WORKED_EXAMPLE, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string castle = text.str();
    const std::string typed = "\nmnumber1=100\n";
    const std::size_t at = castle.find(typed);
    if (at != std::string::npos)
        castle.replace(at, typed.size(), "\nmnumber1=0\n");
    return castle;
}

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
        const std::string castle = CastleWithoutMeleeAttackers();
        QVERIFY(castle.find("\nmnumber1=0\n") != std::string::npos);
        std::ofstream(options, std::ios::binary) << castle;
        ProfileFile settings(options);
        ProfileFile custom(dir.filePath(QStringLiteral("custom.ini")).toStdString());

        TForm1 form(settings, custom);
        QStringList errors;
        form.showError = [&](const QString &text) { errors << text; };
        form.FormCreate();
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTRY_COMPARE(form.Session().State().recalcenabled, std::uint16_t{1});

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
        QVERIFY(saved.str().starts_with("; The worked example"));
    }
};

QTEST_MAIN(WindowOnX)
#include "window_e2e_test.moc"
