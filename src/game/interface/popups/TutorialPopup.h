#pragma once
// The tutorial's message popup: a message popup whose lines follow a change of language
// by themselves (the plain lines are catalogue keys; the messages, handed over already
// translated, are looked up again with their current text as the key).
#include "interface/popups/CustomPopup.h"

namespace game {

class TutorialPopup : public CustomPopup {
    GF_CLASS(TutorialPopup, CustomPopup)
public:
    TutorialPopup();

protected:
    void _on_language_changed() override;
};

}  // namespace game
