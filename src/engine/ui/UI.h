#pragma once
// Every interface widget in one include.
#include "engine/ui/Button.h"
#include "engine/ui/Containers.h"
#include "engine/ui/Control.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Label.h"
#include "engine/ui/LineEdit.h"
#include "engine/ui/Range.h"
#include "engine/ui/StyleBox.h"
#include "engine/ui/TextureRect.h"
#include "engine/ui/Theme.h"
#include "engine/ui/Translate.h"
