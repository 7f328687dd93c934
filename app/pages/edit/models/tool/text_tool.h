#pragma once
// Text layout factors shared by the text renderers and the table cells.
namespace TextTool {

// The line-height factor of a line-spacing setting, by text direction: horizontal (0) the setting
// rounded to one decimal × 0.276 + 1.38, computed exactly in decimals (0.01 instead of 0); vertical
// (1) a fifth of it; any other mode the setting itself.
double lineSpacingConvert(int mode, double lineSpacing);

} // namespace TextTool
