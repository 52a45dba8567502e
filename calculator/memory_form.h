#pragma once
// The calculator window without a display: field and label texts, colours, visibility, the
// FRONT box and the slider, held in memory. Setting a field's text runs the change handler the
// owner installs, just as the window does, so the same load, selections and recalculation run
// headless.

#include "calculator/form_design.h"
#include "calculator/form_view.h"

#include <functional>
#include <map>
#include <string>
#include <utility>

class MemoryForm : public FormView {
public:
    // Runs after every change of a field's text, as the window's change handler does.
    void OnEditChanged(std::function<void(int edit)> handler) { m_onEditChanged = std::move(handler); }
    void SetDecimalSeparator(std::string separator) { m_separator = std::move(separator); }

    std::string EditText(int edit) const override { return Get(m_edits, edit); }
    void SetEditText(int edit, std::string_view text) override
    {
        if (m_edits[edit] == text)
            return;
        m_edits[edit] = std::string(text);
        if (m_onEditChanged)
            m_onEditChanged(edit);
    }
    std::string LabelText(int label) const override { return Get(m_labels, label); }
    void SetLabelText(int label, std::string_view text) override { m_labels[label] = std::string(text); }
    void SetLabelColour(int label, Rgb colour) override { m_colours[label] = colour; }
    void SetVisible(ControlRef control, bool visible) override { m_hidden[Key(control)] = !visible; }
    bool FrontChecked() const override { return m_front; }
    void SetFrontChecked(bool checked) override { m_front = checked; }
    int SliderPosition() const override { return m_slider; }
    void SetSliderPosition(int position) override { m_slider = position; }
    std::string DecimalSeparator() const override { return m_separator; }

    Rgb LabelColour(int label) const
    {
        const auto found = m_colours.find(label);
        return found == m_colours.end() ? Rgb{0, 0, 0} : found->second;
    }
    bool IsVisible(ControlRef control) const
    {
        const auto found = m_hidden.find(Key(control));
        return found == m_hidden.end() || !found->second;
    }

private:
    static std::string Get(const std::map<int, std::string> &texts, int number)
    {
        const auto found = texts.find(number);
        return found == texts.end() ? std::string() : found->second;
    }
    static int Key(ControlRef control) { return static_cast<int>(control.kind) * 1000 + control.number; }

    std::function<void(int edit)> m_onEditChanged;
    bool m_front = false;
    int m_slider = form_design::kBalanceSlider.position;
    std::string m_separator = ".";
    std::map<int, std::string> m_edits;
    std::map<int, std::string> m_labels;
    std::map<int, Rgb> m_colours;
    std::map<int, bool> m_hidden;
};
