/*
 * Enters the UI's enums, records and components in the type registry under the names by which they
 * are looked up. The script steps are handled on each call, while the name lists and types are
 * registered once, with RectTransform as the mark that this has been done. BindingArgument,
 * UiBinding and UiEvent are entered in that order, each being used by the next.
 */
#include "engine/ui/ui_types.h"

#include "engine/core/register.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_event.h"
#include "engine/ui/ui_name_lists.h"
#include "engine/ui/ui_script_steps.h"

namespace qv {

void registerUiTypes() {
    registerUiScriptSteps();
    auto& reg = types();
    // RectTransform stands for the whole set, as it is registered further down in this function.
    // Registering it elsewhere beforehand would make this call skip the name lists and all the
    // other types.
    if (reg.of<RectTransform>()) return;
    registerUiNameLists();
    reg.addEnum<RenderMode>("RenderMode", {{"ScreenSpaceOverlay", 0}, {"ScreenSpaceCamera", 1}});
    // The registered name can differ from the C++ one: CanvasScaleMode is "ScaleMode" here, and
    // UiDirection is "Direction" below. Lookups by name must use the registered form.
    reg.addEnum<CanvasScaleMode>("ScaleMode",
                                 {{"ConstantPixelSize", 0}, {"ScaleWithScreenSize", 1}});
    reg.addEnum<ScreenMatchMode>("ScreenMatchMode", {{"MatchWidthOrHeight", 0}, {"Expand", 1}});
    reg.addEnum<ImageType>("ImageType", {{"Simple", 0}, {"Filled", 1}});
    reg.addEnum<FillMethod>(
        "FillMethod",
        {{"Horizontal", 0}, {"Vertical", 1}, {"Radial90", 2}, {"Radial180", 3}, {"Radial360", 4}});
    // The anchors are numbered row by row, three to a row, so a value is row * 3 + column:
    // LowerCenter is 2 * 3 + 1 = 7.
    reg.addEnum<TextAnchor>("TextAnchor", {{"UpperLeft", 0},
                                           {"UpperCenter", 1},
                                           {"UpperRight", 2},
                                           {"MiddleLeft", 3},
                                           {"MiddleCenter", 4},
                                           {"MiddleRight", 5},
                                           {"LowerLeft", 6},
                                           {"LowerCenter", 7},
                                           {"LowerRight", 8}});
    reg.addEnum<Transition>("Transition", {{"None", 0}, {"ColorTint", 1}});
    reg.addEnum<UiDirection>(
        "Direction",
        {{"LeftToRight", 0}, {"RightToLeft", 1}, {"BottomToTop", 2}, {"TopToBottom", 3}});
    // The numbers follow the order in which the enum is declared, from None = 0 to Object = 6. A
    // value inserted in the middle of the enum shifts those after it, and this table must change
    // with it.
    reg.addEnum<BindingArgument>("BindingArgument", {{"None", 0},
                                                     {"EventValue", 1},
                                                     {"Bool", 2},
                                                     {"Int", 3},
                                                     {"Float", 4},
                                                     {"String", 5},
                                                     {"Object", 6}});
    reg.addRecord<UiBinding>("UiBinding");
    reg.addRecord<UiEvent>("UiEvent");
    // These names are also what a UiBinding's component and objectComponent are matched against.
    reg.addComponent<RectTransform>("RectTransform");
    reg.addComponent<Canvas>("Canvas");
    reg.addComponent<CanvasGroup>("CanvasGroup");
    reg.addComponent<Image>("Image");
    reg.addComponent<Text>("Text");
    reg.addComponent<Button>("Button");
    reg.addComponent<Slider>("Slider");
    reg.addComponent<Scrollbar>("Scrollbar");
    reg.addComponent<EventSystem>("EventSystem");
}

}  // namespace qv
