// A block of text in one font: wrapped to rows or not, aligned, padded,
// turned in steps of 90 degrees, justified, cut with an ellipsis where it
// does not fit, reordered for right-to-left scripts. The layout (a flow
// string) is made once per batch of changes, through posted slots.
#pragma once

#include "CoreRectView.h"
#include "GraphicsCanvas.h"

// Declares a text view that other code creates through a class descriptor and then fills one
// property at a time. The setters take the string, font, alignment and flags, and the resulting
// rows are held in flowString. Alignment is a bit set, so a horizontal and a vertical bit can be
// joined with | and tested with &. The inline functions with two underscores forward straight to
// their namesakes with one.
typedef XSet ViewsTextAlignment;
// In the ellipsis cut, an overlong unwrapped row with no mark for dropped rows loses characters at
// its end when left aligned, at its start when right aligned and at both ends in turn when
// centred.
constexpr ViewsTextAlignment ViewsTextAlignmentAlignHorzLeft = 1;
constexpr ViewsTextAlignment ViewsTextAlignmentAlignHorzCenter = 2;
constexpr ViewsTextAlignment ViewsTextAlignmentAlignHorzRight = 4;
// With 5 rows and room for 3, the ellipsis cut keeps rows 0 to 2 for top, 1 to 3 for centre and 2
// to 4 for bottom.
constexpr ViewsTextAlignment ViewsTextAlignmentAlignVertTop = 8;
constexpr ViewsTextAlignment ViewsTextAlignmentAlignVertCenter = 16;
constexpr ViewsTextAlignment ViewsTextAlignmentAlignVertBottom = 32;
constexpr ViewsTextAlignment ViewsTextAlignmentAlignHorzJustified = 64;
// Has to be resolved to a side before the ellipsis cut, which tests only the right and centre bits
// and would treat this one as left.
constexpr ViewsTextAlignment ViewsTextAlignmentAlignHorzAuto = 128;

struct _obj_ViewsText : _obj_CoreRectView {
  XSection _Objects;
  ResourcesFont Font;
  XSection _Slots;
  XSlot OnUpdate; // posted after every layout, move or resize
  XSection _Refs;
  XSection _Embedded;
  XSection _Strings;
  // The row count comes first, then each row as its length, which counts its own slot, and its
  // characters: "ab" above "c" is 2, 3, a, b, 2, c.
  XString flowString; // the layout, or null
  XString String;
  XSection _Others;
  XHandle bidiContext; // XBidiContext* while the text needs reordering
  XPoint textSize;
  XInt32 Padding;
  XInt32 RowDistance;
  XColor ColorBL;
  XColor ColorBR;
  XColor ColorTR;
  XColor ColorTL;
  XInt32 WrapWidth;
  XPoint ScrollOffset;
  XSet Alignment;
  XInt32 Opacity;
  XEnum Orientation;
  XBool WrapText;
  XBool AutoSize;
  XBool Ellipsis;
  XBool EnableBidiText;
  XBool reparsed; // the layout is current
};

// Sharing the base's table type lets the descriptor below go to WidgetSetNeedView, which expects
// one of _vmt_CoreRectView.
typedef _vmt_CoreRectView _vmt_ViewsText;

extern const XDescriptor<_vmt_ViewsText> __vmt_ViewsText;

void ViewsText__Init(ViewsText _this, XObject aLink, XHandle aArg);
void ViewsText__ReInit(ViewsText _this);
void ViewsText__Done(ViewsText _this);

void ViewsText_Draw(ViewsText _this, GraphicsCanvas aCanvas, XRect aClip,
                    XPoint aOffset, XInt32 aOpacity, XBool aBlend);
void ViewsText_OnSetBounds(ViewsText _this, XRect value);
XRect ViewsText_GetContentArea(ViewsText _this);
XBool ViewsText_IsBaseDirectionRTL(ViewsText _this);
XBool ViewsText_IsBidiText(ViewsText _this);
void ViewsText_OnSetString(ViewsText _this, XString value);
void ViewsText_OnSetFont(ViewsText _this, ResourcesFont value);
void ViewsText_OnSetEllipsis(ViewsText _this, XBool value);
void ViewsText_OnSetEnableBidiText(ViewsText _this, XBool value);
void ViewsText_OnSetWrapText(ViewsText _this, XBool value);
void ViewsText_OnSetAlignment(ViewsText _this, XSet value);
void ViewsText_OnSetScrollOffset(ViewsText _this, XPoint value);
void ViewsText_OnSetColor(ViewsText _this, XColor value);
void ViewsText_preReparseSlot(ViewsText _this, XObject sender);
void ViewsText_preOnUpdateSlot(ViewsText _this, XObject sender);
void ViewsText_reparseSlot(ViewsText _this, XObject sender);

inline XRect ViewsText__GetContentArea(ViewsText _this) {
  return ViewsText_GetContentArea(_this);
}

inline XBool ViewsText__IsBaseDirectionRTL(ViewsText _this) {
  return ViewsText_IsBaseDirectionRTL(_this);
}

inline XBool ViewsText__IsBidiText(ViewsText _this) {
  return ViewsText_IsBidiText(_this);
}

inline void ViewsText__OnSetString(ViewsText _this, XString value) {
  ViewsText_OnSetString(_this, value);
}

inline void ViewsText__OnSetFont(ViewsText _this, ResourcesFont value) {
  ViewsText_OnSetFont(_this, value);
}

inline void ViewsText__OnSetEllipsis(ViewsText _this, XBool value) {
  ViewsText_OnSetEllipsis(_this, value);
}

// WidgetSetNeedViews turns this on once, when it makes a label; WidgetSetShowLabel does not set it
// again.
inline void ViewsText__OnSetEnableBidiText(ViewsText _this, XBool value) {
  ViewsText_OnSetEnableBidiText(_this, value);
}

inline void ViewsText__OnSetWrapText(ViewsText _this, XBool value) {
  ViewsText_OnSetWrapText(_this, value);
}

inline void ViewsText__OnSetAlignment(ViewsText _this, XSet value) {
  ViewsText_OnSetAlignment(_this, value);
}

inline void ViewsText__OnSetScrollOffset(ViewsText _this, XPoint value) {
  ViewsText_OnSetScrollOffset(_this, value);
}

inline void ViewsText__OnSetColor(ViewsText _this, XColor value) {
  ViewsText_OnSetColor(_this, value);
}
