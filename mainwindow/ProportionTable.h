#pragma once
// The table of well-known proportions (1:1, 3:4, the section ratio, ...) that stencils snap
// to, panels name and the special-ratio dialog lists: 18 rows of value, name, inverse name
// and description, in strictly descending order of value.

// Builds the four arrays of modAPI (SpecialRatioValues, SpecialRatioNames,
// SpecialRatioNamesInverse, SpecialRatioDescriptions) anew in the current language and with
// the user's decimal separator, each replacing the old one whole. modAPI::SectionRatio and
// modAPI::InvSqrt2 must be set.
void BuildSpecialRatioTable();
