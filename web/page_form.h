#pragma once
// The page's controls as the calculator sees them: texts, colours, visibility, the FRONT box and
// the slider held beside the page, as the memory form holds them, plus a record of what changed
// since the page last drew, so that a handler's run is drawn by changing only those controls.
// Pictures go the same way through the page's picture sink.

#include "calculator/memory_form.h"
#include "catalogue/picture_sink.h"

#include <map>
#include <set>
#include <string>

class PageForm : public MemoryForm {
public:
    void SetEditText(int edit, std::string_view text) override
    {
        m_changed.insert({ControlKind::Edit, edit});
        MemoryForm::SetEditText(edit, text);
    }
    void SetLabelText(int label, std::string_view text) override
    {
        m_changed.insert({ControlKind::Label, label});
        MemoryForm::SetLabelText(label, text);
    }
    void SetLabelColour(int label, Rgb colour) override
    {
        m_changed.insert({ControlKind::Label, label});
        m_coloured.insert(label);
        MemoryForm::SetLabelColour(label, colour);
    }
    void SetVisible(ControlRef control, bool visible) override
    {
        m_changed.insert({control.kind, control.number});
        MemoryForm::SetVisible(control, visible);
    }

    // Whether the calculator gave the label a colour: the others keep their design's.
    bool Coloured(int label) const { return m_coloured.contains(label); }

    // The controls changed since the last call, forgotten by the call.
    std::set<std::pair<ControlKind, int>> TakeChanged() { return std::exchange(m_changed, {}); }

private:
    std::set<std::pair<ControlKind, int>> m_changed;
    std::set<int> m_coloured;
};

class PagePictures : public PictureSink {
public:
    void LoadPicture(int image, const std::string &path) override
    {
        m_changed[image] = path;
        m_shown[image] = path;
    }
    std::map<int, std::string> TakeChanged() { return std::exchange(m_changed, {}); }
    // Every picture shown, by image number.
    const std::map<int, std::string> &Shown() const { return m_shown; }

private:
    std::map<int, std::string> m_changed;
    std::map<int, std::string> m_shown;
};
