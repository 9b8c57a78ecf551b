// A font resource as an object: the engine font loaded from a compiled-in
// resource, its metrics, and measuring and flowing text in it.
#pragma once

#include "CoreResource.h"

struct _obj_ResourcesFont;
typedef _obj_ResourcesFont* ResourcesFont;

struct _obj_ResourcesFont : _obj_CoreResource {
  XSection _Objects;
  XSection _Slots;
  XSection _Refs;
  XSection _Embedded;
  XSection _Strings;
  XSection _Others;
  XHandle font; // the engine XFont, or 0
  XInt32 Leading;
  XInt32 Descent;
  XInt32 Ascent;
};

typedef _vmt_CoreResource _vmt_ResourcesFont;

extern const XDescriptor<_vmt_ResourcesFont> __vmt_ResourcesFont;

// aArg is the XFntRes to load, or 0 for an empty object.
void ResourcesFont__Init(ResourcesFont _this, XObject aLink, XHandle aArg);
void ResourcesFont__ReInit(ResourcesFont _this);
void ResourcesFont__Done(ResourcesFont _this);

// Text from aOffset on; an offset at or past the end of the string gives 0
// or null, a negative one counts from the start.
XInt32 ResourcesFont_GetTextAdvance(ResourcesFont _this, XString aString,
                                    XInt32 aOffset, XInt32 aCount);
XString ResourcesFont_ParseFlowString(ResourcesFont _this, XString aString,
                                      XInt32 aOffset, XInt32 aWidth,
                                      XInt32 aMaxNoOfRows, XHandle aBidi);
XInt32 ResourcesFont_GetFlowTextAdvance(ResourcesFont _this,
                                        XString aFlowString);
XInt32 ResourcesFont_OnGetAscent(ResourcesFont _this);
XInt32 ResourcesFont_OnGetDescent(ResourcesFont _this);
XInt32 ResourcesFont_OnGetLeading(ResourcesFont _this);

inline XInt32 ResourcesFont__GetTextAdvance(ResourcesFont _this,
                                            XString aString, XInt32 aOffset,
                                            XInt32 aCount) {
  return ResourcesFont_GetTextAdvance(_this, aString, aOffset, aCount);
}

inline XString ResourcesFont__ParseFlowString(ResourcesFont _this,
                                              XString aString, XInt32 aOffset,
                                              XInt32 aWidth,
                                              XInt32 aMaxNoOfRows,
                                              XHandle aBidi) {
  return ResourcesFont_ParseFlowString(_this, aString, aOffset, aWidth,
                                       aMaxNoOfRows, aBidi);
}

inline XInt32 ResourcesFont__GetFlowTextAdvance(ResourcesFont _this,
                                                XString aFlowString) {
  return ResourcesFont_GetFlowTextAdvance(_this, aFlowString);
}

inline XInt32 ResourcesFont__OnGetAscent(ResourcesFont _this) {
  return ResourcesFont_OnGetAscent(_this);
}

inline XInt32 ResourcesFont__OnGetDescent(ResourcesFont _this) {
  return ResourcesFont_OnGetDescent(_this);
}

inline XInt32 ResourcesFont__OnGetLeading(ResourcesFont _this) {
  return ResourcesFont_OnGetLeading(_this);
}
