#include "interface/popups/TutorialPopup.h"

#include "engine/text/Translation.h"
#include "engine/ui/Label.h"

namespace game {

TutorialPopup::TutorialPopup() { set_name("Tutorial_Popup"); }

void TutorialPopup::_on_language_changed() {
    for (gf::Control* line : text_lines()) {
        if (auto* area = dynamic_cast<gf::RichTextLabel*>(line)) area->set_text(gf::tr(area->text()));
        // A plain line that translates itself shows its key's translation already.
        else if (auto* label = dynamic_cast<gf::Label*>(line); label && !label->auto_translate())
            label->set_text(gf::tr(label->text()));
    }
}

}  // namespace game
