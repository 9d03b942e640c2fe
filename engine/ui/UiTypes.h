#pragma once
// Registers the UI component types for templates: Canvas, RectTransform, CanvasGroup, Image,
// RawImage, RichText (also as "Text"), Button, Slider, ScrollRect, EventTrigger, RectMask2D,
// Mask and UiCamera. Enumerations are read as their names or numbers
// ("imageType": "Filled" or 3).

namespace engine {

void RegisterUiTypes();

}  // namespace engine
