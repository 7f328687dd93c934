/*
 * Reads and writes picture-like element records as JSON through two templates, so the record types
 * that use them share member names, defaults and order. read turns a parsed Json into a record,
 * and write turns a record back into Json. A compile-time test on the record type decides whether
 * isMirror takes part. ribbonUUID is read but not written, so a round trip through this JSON drops
 * the id.
 */
#pragma once
// The JSON form the picture and frame elements share: a frame (mm), where the picture is and its
// settings; the frame element also stores whether it is mirrored, right after the contrast.
#include "pages/edit/models/base/json_reader.h"
#include "pages/edit/models/base/json_writer.h"

namespace PictureRibbonJson {

// True when M has an isMirror member; the requires expression is checked at compile time and
// builds no M.
template <class M>
constexpr bool kHasMirror = requires(M m) { m.isMirror; };

// M must be default-constructible. The record comes back bare, not as a ModelResult, so handling a
// failed required read is up to the caller.
template <class M>
M read(const Json& json, const char* what)
{
    const JsonReader r(json, what);
    M m;
    m.x = r.requiredReal("x");
    m.y = r.requiredReal("y");
    m.width = r.requiredReal("width");
    m.height = r.requiredReal("height");
    m.rotation = r.real("rotation", 0);
    m.imageSrc = r.requiredText("imageSrc");
    m.brightness = r.requiredInt32("brightness");
    m.contrast = r.requiredInt32("contrast");
    // if constexpr discards this statement for an M without isMirror, where it could not compile.
    if constexpr (kHasMirror<M>)
        m.isMirror = r.boolean("isMirror", false);
    m.extraFlags = r.requiredInt32("extraFlags");
    m.imageMode = r.requiredInt32("imageMode");
    m.isLock = r.boolean("isLock", false);
    // Members absent from the JSON become 0, 127 and 1; write then stores those values explicitly.
    m.imageBlackNum = r.int32("imageBlackNum", 0);
    m.imageDanceNum = r.int32("imageDanceNum", 127);
    m.imageStyle = r.int32("imageStyle", 1);
    m.ribbonUUID = r.text("ribbonUUID");
    return m;
}

template <class M>
Json write(const M& m)
{
    // 15 counts isMirror; a record without it adds 14 members.
    Json j = JsonWrite::object(15);
    JsonWrite::add(j, "x", JsonWrite::of(m.x));
    JsonWrite::add(j, "y", JsonWrite::of(m.y));
    JsonWrite::add(j, "width", JsonWrite::of(m.width));
    JsonWrite::add(j, "height", JsonWrite::of(m.height));
    JsonWrite::add(j, "rotation", JsonWrite::of(m.rotation));
    JsonWrite::add(j, "imageSrc", JsonWrite::of(m.imageSrc));
    JsonWrite::add(j, "brightness", JsonWrite::of(m.brightness));
    JsonWrite::add(j, "contrast", JsonWrite::of(m.contrast));
    if constexpr (kHasMirror<M>)
        JsonWrite::add(j, "isMirror", JsonWrite::of(m.isMirror));
    JsonWrite::add(j, "extraFlags", JsonWrite::of(m.extraFlags));
    JsonWrite::add(j, "imageMode", JsonWrite::of(m.imageMode));
    JsonWrite::add(j, "isLock", JsonWrite::of(m.isLock));
    JsonWrite::add(j, "imageBlackNum", JsonWrite::of(m.imageBlackNum));
    JsonWrite::add(j, "imageDanceNum", JsonWrite::of(m.imageDanceNum));
    JsonWrite::add(j, "imageStyle", JsonWrite::of(m.imageStyle));
    return j;
}

} // namespace PictureRibbonJson
