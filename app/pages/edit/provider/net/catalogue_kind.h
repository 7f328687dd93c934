#pragma once
// The two picture catalogues of the template area: frames and clip-art resources.
enum class CatalogueKind { frame, resource };
