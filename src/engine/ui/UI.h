#pragma once
// Every interface widget in one include.
#include "Button.h"
#include "Containers.h"
#include "Control.h"
#include "Gui.h"
#include "Label.h"
#include "LineEdit.h"
#include "Range.h"
#include "StyleBox.h"
#include "TextureRect.h"
#include "Theme.h"
#include "Translate.h"
