#pragma once
// The calculator window. It is built from the constant design in one loop, shows the battle
// state through FormView and PictureSink, and hands every user action to the calculator
// session. Errors a handler raises are shown in the calculator's message box; the window goes on.

#include "catalogue/picture_sink.h"
#include "catalogue/tables.h"
#include "calculator/form_view.h"
#include "settings/profile_file.h"
#include "calculator/session.h"

#include <QWidget>

#include <array>
#include <functional>
#include <map>

class QCheckBox;
class QLabel;
class QMenu;
class QScrollArea;
class QScrollBar;
class DigitField;
class PlayerTools;

// Where the window of a layout `wanted` big opens: at `designed` and whole where the `available`
// screen holds it with a `frame` of title bar and borders, else within the screen with scroll
// bars (`bar` wide) only on the side that does not fit.
QRect FittedWindow(const QSize &wanted, const QPoint &designed, const QRect &available, int frame, int bar);

class TForm1 : public QWidget, public FormView, public PictureSink {
    Q_OBJECT
public:
    TForm1(ProfileFile &settings, const ProfileFile &custom, QWidget *parent = nullptr);
    ~TForm1() override;

    CalculatorSession &Session() { return m_session; }

    // The window's create event: restores the stored setup. Each distinct problem of the load is
    // shown once; the window opens all the same.
    void FormCreate();

    // FormView
    std::string EditText(int edit) const override;
    void SetEditText(int edit, std::string_view text) override;
    std::string LabelText(int label) const override;
    void SetLabelText(int label, std::string_view text) override;
    void SetLabelColour(int label, Rgb colour) override;
    void SetVisible(ControlRef control, bool visible) override;
    bool FrontChecked() const override;
    void SetFrontChecked(bool checked) override;
    int SliderPosition() const override;
    void SetSliderPosition(int position) override;
    std::string DecimalSeparator() const override;

    // PictureSink
    void LoadPicture(int image, const std::string &path) override;

    DigitField *Edit(int number) const { return m_edits.at(static_cast<std::size_t>(number)); }
    QLabel *Label(int number) const;
    QLabel *Image(int number) const { return m_images.at(static_cast<std::size_t>(number)); }
    QCheckBox *FrontBox() const { return m_front; }
    QScrollBar *Balance() const { return m_slider; }
    QMenu *Menu(PopupMenu menu);
    QWidget *Canvas() const { return m_canvas; }

    // Shows an error message; tests replace it to read the message instead.
    std::function<void(const QString &text)> showError;

    // Opens the popup menu of a picture, after its context event has chosen the target wave.
    void OpenPictureMenu(int image, const QPoint &globalPosition);

    // Named setups, the step back, the chart, the best balance and "what does it take".
    PlayerTools &Tools() const { return *m_tools; }

Q_SIGNALS:
    // A label's text was set: the results the window shows may have changed.
    void labelChanged(int label);

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void BuildControls();
    void FitToScreen();
    void ShowHelp();
    void FirstActivation();

    CalculatorSession m_session;
    PlayerTools *m_tools = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_canvas = nullptr;
    std::array<DigitField *, 46> m_edits{};
    std::array<QLabel *, 52> m_labels{};
    std::array<bool, 52> m_fittedLabels{};  // the design gives no size: the label fits its text
    std::array<QLabel *, 89> m_images{};
    QCheckBox *m_front = nullptr;
    QScrollBar *m_slider = nullptr;
    std::map<PopupMenu, QMenu *> m_menus;
    std::map<int, PopupMenu> m_pictureMenus;  // the design's popup menu of each picture
    // Fields whose stored text is not UTF-8: the text shown and the bytes it came from.
    struct StoredBytes {
        QString shown;
        std::string bytes;
    };
    std::map<int, StoredBytes> m_storedBytes;
    bool m_settingText = false;  // a field's text is being set by the program, not typed
    bool m_activated = false;
    bool m_firstByFallback = false;  // the first activation came from the fallback
};
