#pragma once
// A calculator window on its own settings: a fresh folder with an options.ini, the two INI file
// objects there, the window with its error box replaced by a recorder, and a count of the
// recalculations it shows.

#include "engine/battle_state.h"
#include "settings/profile_file.h"
#include "ui/calculator_window.h"
#include "ui/digit_field.h"
#include "calculator/form_design.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QVariantMap>

#include <string_view>
#include <utility>

// Every recalculation that gets as far as showing its results writes wave 1's loss label exactly
// once, and nothing else writes it: counting those writes counts the recalculations.
class CountingForm : public TForm1 {
public:
    using TForm1::TForm1;

    static constexpr int kWave1Loss = 40;
    int recalculations = 0;

    void SetLabelText(int label, std::string_view text) override
    {
        if (label == kWave1Loss)
            ++recalculations;
        TForm1::SetLabelText(label, text);
    }
};

class WindowHarness {
public:
    explicit WindowHarness(const QByteArray &options = {})
        : m_settings(Prepared(m_dir, options)), m_custom(Path(m_dir, "custom.ini")), form(m_settings, m_custom)
    {
        form.showError = [this](const QString &text) { errors.append(text); };
    }

    // The create event only: the load runs, the window is not shown yet.
    void Load() { form.FormCreate(); }

    // Load, show and wait for the first activation, as a start of the program does.
    bool Start()
    {
        Load();
        return Show();
    }

    bool Show()
    {
        form.show();
        if (!QTest::qWaitForWindowActive(&form))
            return false;
        Settle();
        return true;
    }

    // Lets queued work (timers of zero, posted events) run.
    static void Settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    TBattleState &State() { return form.Session().State(); }

    template <class T = QWidget>
    T *Control(const QString &name) const
    {
        return form.findChild<T *>(name);
    }

    // Gives `name` the keyboard focus the way the user would, and waits until it has it.
    bool Focus(const QString &name)
    {
        QWidget *widget = Control(name);
        if (!widget)
            return false;
        widget->setFocus(Qt::OtherFocusReason);
        Settle();
        return QApplication::focusWidget() == widget;
    }

    // A right click on a picture: its context event, then its popup menu opens.
    QMenu *RightClick(int image)
    {
        QLabel *picture = form.Image(image);
        const QPoint at = picture->rect().center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, picture->mapToGlobal(at));
        QApplication::sendEvent(picture, &event);
        Settle();
        return qobject_cast<QMenu *>(QApplication::activePopupWidget());
    }

    // Clicks the named item of an open popup menu.
    static bool Choose(QMenu *menu, const QString &item)
    {
        if (!menu || !menu->isVisible())
            return false;
        QAction *action = menu->findChild<QAction *>(item);
        if (!action || !action->isVisible())
            return false;
        const QPoint at = menu->actionGeometry(action).center();
        QTest::mouseMove(menu, at);
        QTest::mouseClick(menu, Qt::LeftButton, {}, at);
        Settle();
        return !menu->isVisible();
    }

    // What F1 shows in the started window: the help dialog's frame, title and text, read before
    // the dialog is closed again.
    struct Help {
        QRect frame;
        QString title;
        QString text;
    };
    Help PressF1()
    {
        Help shown;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&shown] {
            if (QWidget *help = QApplication::activeModalWidget()) {
                shown = {help->frameGeometry(), help->windowTitle(), QString()};
                if (auto *browser = help->findChild<QTextBrowser *>())
                    shown.text = browser->toPlainText();
                help->close();
            }
        });
        watch.start(10);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        return shown;
    }

    QStringList errors;

    // A file's path in the window's settings folder, beside options.ini.
    QString FilePath(const QString &name) const { return m_dir.filePath(name); }

    // Closes the window, which saves, and gives back the bytes of options.ini.
    QByteArray CloseAndRead()
    {
        form.close();
        QFile file(m_dir.filePath(QStringLiteral("options.ini")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    static std::filesystem::path Path(const QTemporaryDir &dir, const char *file)
    {
        return std::filesystem::path(dir.filePath(QString::fromLatin1(file)).toStdString());
    }

    static ProfileFile Prepared(const QTemporaryDir &dir, const QByteArray &options)
    {
        QFile file(dir.filePath(QStringLiteral("options.ini")));
        if (file.open(QIODevice::WriteOnly))
            file.write(options);
        return ProfileFile(Path(dir, "options.ini"));
    }

    QTemporaryDir m_dir;
    ProfileFile m_settings;
    ProfileFile m_custom;

public:
    CountingForm form;
};

// The codes and values every selection writes, flat, so that a test can say which of them an
// action changes and check that nothing else moved.
inline QVariantMap Selections(const TBattleState &state)
{
    QVariantMap values;
    const auto put = [&values](const QString &key, double value) { values.insert(key, value); };
    for (int s = 1; s <= kWallSlots; ++s) {
        const TWallSlot &slot = state.slots[s];
        put(QStringLiteral("slot%1").arg(s), slot.slottype);
        put(QStringLiteral("wallbonus%1").arg(s), slot.wallbonus);
        put(QStringLiteral("rangedbonus%1").arg(s), slot.rangedbonus);
        put(QStringLiteral("meleebonus%1").arg(s), slot.meleebonus);
    }
    put(QStringLiteral("gatebonus"), state.gatebonus);
    put(QStringLiteral("moatbonus"), state.moatbonus);
    put(QStringLiteral("mdeftype"), state.mdeftype);
    put(QStringLiteral("rdeftype"), state.rdeftype);
    put(QStringLiteral("mdefvsmelee"), state.mdefvsmelee);
    put(QStringLiteral("mdefvsranged"), state.mdefvsranged);
    put(QStringLiteral("rdefvsmelee"), state.rdefvsmelee);
    put(QStringLiteral("rdefvsranged"), state.rdefvsranged);
    for (int w = 1; w <= kWaves; ++w) {
        const TWaveSetup &wave = state.waves[w];
        put(QStringLiteral("mofftype%1").arg(w), wave.mofftype);
        put(QStringLiteral("moffpower%1").arg(w), wave.moffpower);
        put(QStringLiteral("rofftype%1").arg(w), wave.rofftype);
        put(QStringLiteral("roffpower%1").arg(w), wave.roffpower);
        put(QStringLiteral("tooltype%1").arg(w), wave.tooltype);
        put(QStringLiteral("toolwall%1").arg(w), wave.toolwall);
        put(QStringLiteral("toolmoat%1").arg(w), wave.toolmoat);
        put(QStringLiteral("tool2type%1").arg(w), wave.tool2type);
        put(QStringLiteral("tool2ranged%1").arg(w), wave.tool2ranged);
        put(QStringLiteral("tool2moat%1").arg(w), wave.tool2moat);
        put(QStringLiteral("gatetooltype%1").arg(w), wave.gatetooltype);
        put(QStringLiteral("gatetoolgate%1").arg(w), wave.gatetoolgate);
    }
    put(QStringLiteral("currentwave"), state.currentwave);
    return values;
}

// `before` with `changes` applied, as the table of a test writes them.
inline QVariantMap With(QVariantMap before, const QVariantMap &changes)
{
    for (auto it = changes.begin(); it != changes.end(); ++it)
        before.insert(it.key(), it.value().toDouble());
    return before;
}

inline QVariantMap Changes(std::initializer_list<std::pair<const char *, double>> changes)
{
    QVariantMap map;
    for (const auto &[key, value] : changes)
        map.insert(QString::fromLatin1(key), value);
    return map;
}

// The keys whose values differ, with both values; empty when the two agree. Numbers are compared
// as numbers, texts as texts.
inline QString Differences(const QVariantMap &expected, const QVariantMap &actual)
{
    const auto same = [](const QVariant &a, const QVariant &b) {
        if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString)
            return a.toString() == b.toString();
        return a.toDouble() == b.toDouble();
    };
    QStringList lines;
    for (auto it = expected.begin(); it != expected.end(); ++it)
        if (!same(it.value(), actual.value(it.key())))
            lines << QStringLiteral("%1: expected %2, got %3")
                         .arg(it.key(), it.value().toString(), actual.value(it.key()).toString());
    return lines.join(QStringLiteral("; "));
}
