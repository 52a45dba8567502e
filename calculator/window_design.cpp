#include "calculator/window_design.h"

#include "calculator/form_design.h"

namespace fd = form_design;

void ApplyWindowDesign(MemoryForm &form)
{
    for (const fd::Control &design : fd::kControls) {
        const bool shown = design.shown == fd::Shown::Always;
        switch (design.kind) {
        case fd::Kind::EditField:
        case fd::Kind::Rule: {
            const int number = fd::detail::NumberAfter(design.name, "Edit");
            form.SetEditText(number, design.text);
            form.SetVisible({ControlKind::Edit, number}, shown);
            break;
        }
        case fd::Kind::Label: {
            const int number = fd::detail::NumberAfter(design.name, "Label");
            form.SetLabelText(number, design.text);
            form.SetVisible({ControlKind::Label, number}, shown);
            break;
        }
        case fd::Kind::Picture:
        case fd::Kind::Icon:
            form.SetVisible({ControlKind::Image, fd::detail::NumberAfter(design.name, "Image")}, shown);
            break;
        case fd::Kind::CheckBox:
            form.front = fd::kFrontCheckedAtStart;
            break;
        case fd::Kind::Slider:
            form.slider = fd::kBalanceSlider.position;
            break;
        }
    }
}
