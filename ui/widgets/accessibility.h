#pragma once

class TColorGrid;

// What a screen reader learns beyond Qt's own widgets: the colour picker as a list of its
// 16 named swatches with the chosen one selected, and the map area as a canvas. Qt builds
// these descriptions only when an assistive tool asks for them.
void installAccessibility();

// Tells a listening assistive tool that the picker's choice moved from one swatch to
// another; costs nothing while none listens.
void announceColorChoice(TColorGrid* grid, int previous, int chosen);
