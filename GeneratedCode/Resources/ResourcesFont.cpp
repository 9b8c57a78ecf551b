/*
 * Loads a font resource and measures or wraps text with it. Init keeps the engine font and copies
 * its ascent, descent and leading, so the getters need no engine call. The text methods first
 * check that a font is loaded and return 0 or null otherwise. ParseFlowString breaks text into a
 * flow string, whose width GetFlowTextAdvance then measures.
 */
#include "ResourcesFont.h"

#include "vqgfxattrtext.h"
#include "vqgfxfont.h"
#include "vqstring.h"

static XFont* EngineFont(ResourcesFont _this) {
  return reinterpret_cast<XFont*>(_this->font);
}

// The text from aOffset on, or null when the offset lies at or past its end.
static XString TextFrom(XString aString, XInt32 aOffset) {
  if (aOffset < 0) aOffset = 0;
  // For a string of length 5, offset 4 gives the last character and offset 5 null. Offset 0 skips
  // the length check, so an empty string passes as it is.
  if (aOffset > 0 && aOffset >= VqGetStringLength(aString)) return nullptr;
  return aString + aOffset;
}

void ResourcesFont__Init(ResourcesFont _this, XObject aLink, XHandle aArg) {
  CoreResource__Init(_this, aLink, aArg);
  _this->GCT = &__vmt_ResourcesFont;
  _this->VMT = &__vmt_ResourcesFont;
  if (!aArg) return;
  XFont* font = VqLoadFont(reinterpret_cast<const XFntRes*>(aArg));
  if (!font) return;
  _this->font = reinterpret_cast<XHandle>(font);
  _this->Ascent = font->Ascent;
  _this->Descent = font->Descent;
  _this->Leading = font->Leading;
}

void ResourcesFont__ReInit(ResourcesFont _this) {
  CoreResource__ReInit(_this);
}

void ResourcesFont__Done(ResourcesFont _this) {
  if (_this->font) VqFreeFont(EngineFont(_this));
  _this->font = 0;
  _this->Ascent = 0;
  _this->Descent = 0;
  _this->Leading = 0;
  // The engine font is gone and the figures are zero by now, so the parent's teardown runs as for
  // a plain CoreResource.
  _this->VMT = &__vmt_CoreResource;
  CoreResource__Done(_this);
}

XInt32 ResourcesFont_GetTextAdvance(ResourcesFont _this, XString aString,
                                    XInt32 aOffset, XInt32 aCount) {
  if (!_this->font) return 0;
  XString text = TextFrom(aString, aOffset);
  // A pointer into the middle of the string will do here, unlike in ParseFlowString.
  return text ? VqGetTextAdvance(EngineFont(_this), text, aCount) : 0;
}

XString ResourcesFont_ParseFlowString(ResourcesFont _this, XString aString,
                                      XInt32 aOffset, XInt32 aWidth,
                                      XInt32 aMaxNoOfRows, XHandle aBidi) {
  if (!_this->font || !TextFrom(aString, aOffset)) return nullptr;
  // The engine takes a whole string (it checks the header before the
  // characters), so text from an offset on is a string of its own.
  XString text = aString;
  // Length 12 with offset 4 takes the last 8 characters; offset 0 or below uses the string itself.
  if (aOffset > 0)
    text =
        VqStringMiddle(aString, aOffset, VqGetStringLength(aString) - aOffset);
  return VqParseFlowString(EngineFont(_this), text, aWidth, aMaxNoOfRows,
                           reinterpret_cast<XBidiContext*>(aBidi));
}

XInt32 ResourcesFont_GetFlowTextAdvance(ResourcesFont _this,
                                        XString aFlowString) {
  return _this->font ? VqGetFlowTextAdvance(EngineFont(_this), aFlowString) : 0;
}

XInt32 ResourcesFont_OnGetAscent(ResourcesFont _this) {
  return _this->Ascent;
}

XInt32 ResourcesFont_OnGetDescent(ResourcesFont _this) {
  return _this->Descent;
}

XInt32 ResourcesFont_OnGetLeading(ResourcesFont _this) {
  return _this->Leading;
}

const XDescriptor<_vmt_ResourcesFont> __vmt_ResourcesFont = {
    VqClassHead<_obj_ResourcesFont, _obj_CoreResource>("Resources::Font",
                                                       &__vmt_CoreResource),
    VqProc<ResourcesFont__Init>, VqProc<ResourcesFont__ReInit>,
    VqProc<ResourcesFont__Done>, 0};
