/*
 * Lays out a string into rows and draws them aligned, justified, cut with an ellipsis or turned.
 * Setters that affect the rows drop the layout and post a signal; reparseSlot then builds
 * flowString, the shared result that the measuring and drawing code reads. A query that needs the
 * layout earlier runs it at once through LayoutNow, and the flag reparsed keeps the posted run
 * from repeating it. Draw does not start a layout: it paints nothing while flowString is null and
 * is invalidated once the rows exist. OnUpdate is signalled after layout, bounds, alignment and
 * scroll changes.
 */
#include "ViewsText.h"

#include "ResourcesFont.h"
#include "ViewsCorners.h"
#include "ViewsRotation.h"
#include "ViewsTextEllipsis.h"
#include "vqgfxbidi.h"
#include "vqpoint.h"
#include "vqslot.h"
#include "vqstring.h"

void ViewsText__Init(ViewsText _this, XObject aLink, XHandle aArg) {
  CoreRectView__Init(_this, aLink, aArg);
  _this->GCT = &__vmt_ViewsText;
  _this->VMT = &__vmt_ViewsText;
  ViewsWhiteCorners(_this);
  _this->Alignment =
      ViewsTextAlignmentAlignHorzCenter | ViewsTextAlignmentAlignVertCenter;
  _this->Opacity = 255;
}

void ViewsText__ReInit(ViewsText _this) {
  CoreRectView__ReInit(_this);
}

static void FreeBidi(ViewsText _this) {
  // Clearing the handle afterwards makes a second call harmless.
  if (_this->bidiContext)
    VqFreeBidi(reinterpret_cast<XBidiContext*>(_this->bidiContext));
  _this->bidiContext = 0;
}

void ViewsText__Done(ViewsText _this) {
  // The bidi context is owned by the view and goes before the base's teardown.
  FreeBidi(_this);
  _this->VMT = &__vmt_CoreRectView;
  CoreRectView__Done(_this);
}

static bool IsTurned(ViewsText _this) {
  return _this->Orientation == ViewsOrientationRotated_90 ||
         _this->Orientation == ViewsOrientationRotated_270;
}

// Baseline to baseline, and the space below the last row that the text's
// height leaves out.
struct XRowSpacing {
  XInt32 distance, leading;
};

static XRowSpacing RowSpacing(ViewsText _this) {
  ResourcesFont font = _this->Font;
  // Needs a font. With ascent 12, descent 4 and RowDistance 20 the leading is 4, so three rows are
  // 3 * 20 - 4 = 56 high. A RowDistance of 10 gives a leading of -6, and two rows then measure 26,
  // leaving the last row its full height.
  if (_this->RowDistance > 0)
    return {_this->RowDistance,
            _this->RowDistance - font->Ascent - font->Descent};
  return {font->Ascent + font->Descent + font->Leading, font->Leading};
}

static XSet ResolvedAlignment(ViewsText _this) {
  XSet a = _this->Alignment;
  // Auto becomes right or left by the text's base direction. Asking for the direction may run the
  // layout.
  if (a & ViewsTextAlignmentAlignHorzAuto) {
    a &= ~ViewsTextAlignmentAlignHorzAuto;
    a |= ViewsText_IsBaseDirectionRTL(_this) ? ViewsTextAlignmentAlignHorzRight
                                             : ViewsTextAlignmentAlignHorzLeft;
  }
  return a;
}

static XInt32 NoOfRows(ViewsText _this) {
  // The first element of flowString holds the number of rows.
  return _this->flowString ? _this->flowString[0] : 0;
}

template <void (*Slot)(ViewsText, XObject)>
static void Post(ViewsText _this) {
  VqPostSignal(VqNewSlot(_this, VqProc<Slot>), _this);
}

// The layout is outstanding until the posted slots run it.
static void DropLayout(ViewsText _this) {
  // Clearing reparsed lets the next query or the posted slot lay the text out again. Several
  // changes in a row need one layout, as a later slot finds the flag set and returns.
  _this->flowString = nullptr;
  _this->reparsed = 0;
  Post<ViewsText_preReparseSlot>(_this);
}

static XInt32 WrapWidthFor(ViewsText _this, XPoint aSize) {
  // A negative width stands for no wrapping, so a computed one must not stay negative: a view 15
  // wide with padding 10 gives -5 and is wrapped at 1 instead. At width 100 the same padding
  // leaves 80.
  if (!_this->WrapText) return -1;
  XInt32 width = _this->WrapWidth > 0 ? _this->WrapWidth
                 : _this->AutoSize    ? aSize.X
                                      : aSize.X - 2 * _this->Padding;
  return width < 0 ? 1 : width;
}

static void CutWithEllipsis(ViewsText _this, XPoint aSize) {
  XRowSpacing rows = RowSpacing(_this);
  // Filled by position, so the order must match the fields of XEllipsisCut. The box is the full
  // height and the width between the paddings.
  XEllipsisCut cut = {_this->Font,
                      aSize.Y,
                      aSize.X - 2 * _this->Padding,
                      rows.distance,
                      rows.leading,
                      ResolvedAlignment(_this),
                      ViewsText_IsBaseDirectionRTL(_this),
                      _this->WrapText};
  _this->flowString = ViewsCutWithEllipsis(_this->flowString, cut);
  // The cut changes the rows, so the size is measured again from the new flowString.
  _this->textSize = {
      ResourcesFont__GetFlowTextAdvance(_this->Font, _this->flowString),
      rows.distance * NoOfRows(_this) - rows.leading};
}

// A text that sizes itself takes its content and the padding as bounds,
// without being laid out again for it.
static void FitToContent(ViewsText _this) {
  // Padding lies at the ends of the rows, which are above and below on the screen when the text is
  // turned by 90 or 270 degrees.
  XPoint padding =
      IsTurned(_this) ? XPoint{0, _this->Padding} : XPoint{_this->Padding, 0};
  // While this state is set, ViewsText_OnSetBounds leaves the layout alone.
  _this->viewState |= CoreViewStateUpdatingLayout;
  XRect area = VqInflateRect(ViewsText_GetContentArea(_this), padding);
  // The scroll offset is part of the content area and is removed, so it does not move the bounds.
  CoreRectView_OnSetBounds(_this, VqMoveRectNeg(area, _this->ScrollOffset));
  _this->viewState &= ~CoreViewStateUpdatingLayout;
}

void ViewsText_reparseSlot(ViewsText _this, XObject) {
  // A query may have run the layout before the posted signal arrived.
  if (_this->reparsed) return;
  XPoint size = ViewsUnturnedSize(_this->Bounds, _this->Orientation);
  XInt32 wrapWidth = WrapWidthFor(_this, size);
  FreeBidi(_this);
  // Set before the work below, since cutting and fitting ask for the direction or the content
  // area, which call LayoutNow; with the flag still 0 they would enter this function again.
  _this->reparsed = 1;

  XInt32 length = VqGetStringLength(_this->String);
  _this->flowString = nullptr;
  if (length > 0 && _this->Font) {
    if (_this->EnableBidiText)
      _this->bidiContext = reinterpret_cast<XHandle>(VqCreateBidi(length));
    _this->flowString = ResourcesFont__ParseFlowString(
        _this->Font, _this->String, 0, wrapWidth, length, _this->bidiContext);
    // A context the text turns out not to need is dropped, and the direction queries then answer
    // 0.
    if (_this->bidiContext &&
        !VqBidiIsNeeded(reinterpret_cast<XBidiContext*>(_this->bidiContext)))
      FreeBidi(_this);
  }

  // A zero size marks the text as not measured; GetContentArea measures the width when first
  // asked.
  _this->textSize = {0, 0};
  // A text that sizes itself is not cut, as its bounds follow the rows.
  if (_this->Ellipsis && _this->flowString && !_this->AutoSize && _this->Font)
    CutWithEllipsis(_this, size);
  if (_this->AutoSize && _this->flowString) FitToContent(_this);
  CoreView_invalidateExtent(_this);
  Post<ViewsText_preOnUpdateSlot>(_this);
}

void ViewsText_preReparseSlot(ViewsText _this, XObject) {
  // Posts once more instead of parsing here, so the layout runs a step later than the change that
  // asked for it.
  Post<ViewsText_reparseSlot>(_this);
}

void ViewsText_preOnUpdateSlot(ViewsText _this, XObject) {
  VqPostSignal(_this->OnUpdate, _this);
}

static void LayoutNow(ViewsText _this) {
  // Brings the layout up to date for a caller that cannot wait for the posted slot.
  if (!_this->reparsed) ViewsText_reparseSlot(_this, _this);
}

XBool ViewsText_IsBaseDirectionRTL(ViewsText _this) {
  LayoutNow(_this);
  XBidiContext* bidi = reinterpret_cast<XBidiContext*>(_this->bidiContext);
  return bidi ? VqBidiIsRTL(bidi) : 0;
}

XBool ViewsText_IsBidiText(ViewsText _this) {
  LayoutNow(_this);
  XBidiContext* bidi = reinterpret_cast<XBidiContext*>(_this->bidiContext);
  return bidi ? VqBidiIsNeeded(bidi) : 0;
}

// One axis of the content in its box: at the high end, centred, or left
// where it is.
static XInt32 AlignIn(XInt32 aLow, XInt32 aHigh, XInt32 aAt, XInt32 aSize,
                      bool aToHigh, bool aCentred) {
  // Between 10 and 110 a size of 40 lands at 70 on the high side, at 10 + 50 - 20 = 40 when
  // centred, and otherwise at aAt.
  if (aSize == aHigh - aLow) return aAt;
  if (aToHigh) return aHigh - aSize;
  if (aCentred) return aLow + (aHigh - aLow) / 2 - aSize / 2;
  return aAt;
}

XRect ViewsText_GetContentArea(ViewsText _this) {
  const XRect empty = {{0, 0}, {0, 0}};
  // RowSpacing reads the font, so a text without one must leave here.
  if (VqGetStringLength(_this->String) == 0 || !_this->Font) return empty;
  LayoutNow(_this);
  if (!_this->flowString) return empty;

  XRowSpacing rows = RowSpacing(_this);
  // The width is kept between calls; the height is worked out each time from the current row
  // spacing.
  if (_this->textSize.X == 0 && _this->textSize.Y == 0)
    _this->textSize.X =
        ResourcesFont__GetFlowTextAdvance(_this->Font, _this->flowString);
  _this->textSize.Y = rows.distance * NoOfRows(_this) - rows.leading;

  const XPoint size = ViewsUnturnedSize(_this->Bounds, _this->Orientation);
  const XRect box = {{_this->Padding, 0}, {size.X - _this->Padding, size.Y}};
  const XSet a = ResolvedAlignment(_this);
  XPoint extent = _this->textSize;
  // Justified text takes at least the wrap width, or the width between the paddings if none is
  // set. Wider rows keep their own width.
  if (a & ViewsTextAlignmentAlignHorzJustified) {
    XInt32 justified =
        _this->WrapWidth > 0 ? _this->WrapWidth : size.X - 2 * _this->Padding;
    if (justified < 0) justified = 0;
    if (extent.X < justified) extent.X = justified;
  }
  XInt32 x = AlignIn(box.Point1.X, box.Point2.X, box.Point1.X, extent.X,
                     a & ViewsTextAlignmentAlignHorzRight,
                     a & ViewsTextAlignmentAlignHorzCenter);
  XInt32 y = AlignIn(box.Point1.Y, box.Point2.Y, box.Point1.Y, extent.Y,
                     a & ViewsTextAlignmentAlignVertBottom,
                     a & ViewsTextAlignmentAlignVertCenter);
  XRect r = {{x, y}, {x + extent.X, y + extent.Y}};
  return VqMoveRectPos(ViewsTurnIntoBounds(r, _this->Bounds, _this->Orientation,
                                           _this->textSize),
                       _this->ScrollOffset);
}

// Per orientation: the row width, the first row's source position and the
// clip's bounds along the rows, from the content's starting edge.
struct XRowWalk {
  XInt32 rowWidth;
  XPoint position;
  XInt32 skipBound, stopBound;
};

// D is the view and C the content, both already moved by the drawing offset. The position is the
// view's start relative to the content, less the ascent: with the view at 0, content at (20, 5)
// and ascent 12 it is (-20, -17), so the first baseline lies 17 below the view's top.
static XRowWalk RowWalk(ViewsText _this, XRect D, XRect C, XRect aClip) {
  const XInt32 ascent = _this->Font->Ascent;
  switch (_this->Orientation) {
  case ViewsOrientationRotated_90:
    // Rows run vertically here, so the content's height is the row width and the clip is measured
    // along x.
    return {VqGetRectH(C),
            {C.Point2.Y - D.Point2.Y, D.Point1.X - C.Point1.X - ascent},
            aClip.Point1.X - C.Point1.X,
            aClip.Point2.X - C.Point1.X};
  case ViewsOrientationRotated_180:
    // Rows advance upwards, so distances count from the lower edge. For content from 0 to 100 and
    // a clip from 0 to 30 the bounds are 70 and 100; at a row distance of 20, rows 0 to 2 are
    // skipped and 3 and 4 drawn.
    return {VqGetRectW(C),
            {C.Point2.X - D.Point2.X, C.Point2.Y - D.Point2.Y - ascent},
            C.Point2.Y - aClip.Point2.Y,
            C.Point2.Y - aClip.Point1.Y};
  case ViewsOrientationRotated_270:
    return {VqGetRectH(C),
            {D.Point1.Y - C.Point1.Y, C.Point2.X - D.Point2.X - ascent},
            C.Point2.X - aClip.Point2.X,
            C.Point2.X - aClip.Point1.X};
  default:
    return {VqGetRectW(C),
            {D.Point1.X - C.Point1.X, D.Point1.Y - C.Point1.Y - ascent},
            aClip.Point1.Y - C.Point1.Y,
            aClip.Point2.Y - C.Point1.Y};
  }
}

static bool HoldsSpace(const XChar* aChars, XInt32 aCount) {
  // An ordinary or a no-break space counts as a gap that can be widened.
  for (XInt32 i = 0; i < aCount; i++)
    if (aChars[i] == 0x0020 || aChars[i] == 0x00A0) return true;
  return false;
}

// Whether a row is stretched to the content's width.
static bool IsJustifiedRow(XString aFlow, XInt32 aOffset, XInt32 aCount,
                           bool aLastRow, XSet aAlignment) {
  // The last row keeps its natural width, and an empty one has nothing to stretch.
  if (!(aAlignment & ViewsTextAlignmentAlignHorzJustified) || aLastRow ||
      aCount <= 0)
    return false;
  const XChar* chars = aFlow + aOffset;
  // A row that starts or ends with a line feed closes a paragraph and is not stretched.
  if (chars[0] == 0x000A || chars[aCount - 1] == 0x000A) return false;
  // With centre or right also set, a row without spaces is aligned that way instead of being
  // stretched.
  if (aAlignment &
      (ViewsTextAlignmentAlignHorzCenter | ViewsTextAlignmentAlignHorzRight))
    return HoldsSpace(chars, aCount);
  return true;
}

void ViewsText_Draw(ViewsText _this, GraphicsCanvas aCanvas, XRect aClip,
                    XPoint aOffset, XInt32 aOpacity, XBool) {
  // Rows exist only after a layout, so the calls below find it done and do not replace this
  // string.
  XString flow = _this->flowString;
  ResourcesFont font = _this->Font;
  if (!flow || !font || NoOfRows(_this) == 0) return;
  const XRect D = VqMoveRectPos(_this->Bounds, aOffset);
  const XRect C = VqMoveRectPos(ViewsText_GetContentArea(_this), aOffset);
  const XCorners c =
      ViewsScaleByOpacity(ViewsCornersOf(_this), _this->Opacity, aOpacity);
  const XSet a = ResolvedAlignment(_this);
  const XInt32 rows = NoOfRows(_this);
  const XRowWalk walk = RowWalk(_this, D, C, aClip);

  // A single unturned row is as wide as the content, whose position already holds the alignment,
  // so no shift per row is needed.
  if (rows == 1 && !(a & ViewsTextAlignmentAlignHorzJustified) &&
      _this->Orientation == ViewsOrientationNormal) {
    GraphicsCanvas__DrawText(aCanvas, aClip, font, flow, 2, flow[1] - 1, D,
                             walk.position, 0, ViewsOrientationNormal, c.TL,
                             c.TR, c.BR, c.BL, 1);
    return;
  }

  const XInt32 rowDistance = RowSpacing(_this).distance;
  // Each row is stored as its length, counting that element itself, followed by its characters.
  // Rows "ab" and "c" are stored as 2, 3, a, b, 2, c: the row at 1 has 2 characters from 2 on, and
  // the next starts at 1 + 3 = 4.
  XInt32 position = 1;
  for (XInt32 i = 0; i < rows; i++, position += flow[position]) {
    // The step in the loop header still moves to the next row after this continue.
    if ((i + 1) * rowDistance < walk.skipBound) continue;
    // Rows are in order along the walk, so the first one past the clip ends the drawing.
    if (i * rowDistance >= walk.stopBound) break;
    const XInt32 offset = position + 1;
    const XInt32 count = flow[position] - 1;
    XPoint at = {walk.position.X, walk.position.Y - i * rowDistance};
    XInt32 minWidth = 0;
    if (IsJustifiedRow(flow, offset, count, i == rows - 1, a)) {
      minWidth = walk.rowWidth;
    } else if (a & (ViewsTextAlignmentAlignHorzRight |
                    ViewsTextAlignmentAlignHorzCenter)) {
      // A shorter row is moved within the content's width: for 60 in 100, right adds -40 and
      // centre adds 30 - 50 = -20. A smaller source position starts the row further in.
      XInt32 advance = ResourcesFont__GetTextAdvance(font, flow, offset, count);
      if (a & ViewsTextAlignmentAlignHorzRight)
        at.X += advance - walk.rowWidth;
      else
        at.X += advance / 2 - walk.rowWidth / 2;
    }
    GraphicsCanvas__DrawText(aCanvas, aClip, font, flow, offset, count, D, at,
                             minWidth, _this->Orientation, c.TL, c.TR, c.BR,
                             c.BL, 1);
  }
}

void ViewsText_OnSetBounds(ViewsText _this, XRect value) {
  if (!VqCompRect(_this->Bounds, value)) return;
  // With the layout already outstanding there is nothing to drop; it will read the new bounds when
  // it runs.
  if (!(_this->viewState & CoreViewStateUpdatingLayout) && _this->reparsed) {
    XPoint before = ViewsUnturnedSize(_this->Bounds, _this->Orientation);
    XPoint after = ViewsUnturnedSize(value, _this->Orientation);
    // Only the length along the rows matters for wrapping, which is the view's height when turned.
    // Without an ellipsis, going from 100 by 50 to 100 by 80 unturned keeps the rows.
    bool rowsChange =
        _this->WrapText && _this->WrapWidth == 0 && before.X != after.X;
    bool cutChanges = _this->Ellipsis && VqCompPoint(before, after);
    if (rowsChange || cutChanges) DropLayout(_this);
  }
  CoreRectView_OnSetBounds(_this, value);
  // Moves are reported as well, since the content area moves with the bounds.
  Post<ViewsText_preOnUpdateSlot>(_this);
}

void ViewsText_OnSetString(ViewsText _this, XString value) {
  if (!VqCompString(_this->String, value)) return;
  _this->String = value;
  DropLayout(_this);
}

void ViewsText_OnSetFont(ViewsText _this, ResourcesFont value) {
  if (value == _this->Font) return;
  _this->Font = value;
  DropLayout(_this);
}

void ViewsText_OnSetEllipsis(ViewsText _this, XBool value) {
  if (value == _this->Ellipsis) return;
  _this->Ellipsis = value;
  DropLayout(_this);
}

void ViewsText_OnSetEnableBidiText(ViewsText _this, XBool value) {
  if (value == _this->EnableBidiText) return;
  _this->EnableBidiText = value;
  DropLayout(_this);
}

void ViewsText_OnSetWrapText(ViewsText _this, XBool value) {
  if (value == _this->WrapText) return;
  _this->WrapText = value;
  // With a layout outstanding, the slot already posted will read the new value.
  if (_this->reparsed) DropLayout(_this);
  // Wrapped to the view's own width, the rows follow every resize.
  if (_this->WrapText && _this->WrapWidth == 0)
    _this->viewState &= ~CoreViewStateFastReshape;
  else
    _this->viewState |= CoreViewStateFastReshape;
}

void ViewsText_OnSetAlignment(ViewsText _this, XSet value) {
  if (value == _this->Alignment) return;
  _this->Alignment = value;
  CoreView_invalidateExtent(_this);
  // Alignment does not change where rows break, but the ellipsis cut takes it into account and
  // must be redone.
  if (_this->Ellipsis) DropLayout(_this);
  // After DropLayout the flag is 0 and nothing is posted here; the new layout signals the update
  // itself.
  if (_this->reparsed) Post<ViewsText_preOnUpdateSlot>(_this);
}

void ViewsText_OnSetScrollOffset(ViewsText _this, XPoint value) {
  if (!VqCompPoint(_this->ScrollOffset, value)) return;
  _this->ScrollOffset = value;
  // Scrolling moves finished rows, so the layout stays valid.
  CoreView_invalidateExtent(_this);
  if (_this->reparsed) Post<ViewsText_preOnUpdateSlot>(_this);
}

void ViewsText_OnSetColor(ViewsText _this, XColor value) {
  // Colours are applied in Draw and leave the layout untouched.
  if (ViewsSetCorners(_this, value)) CoreView_invalidateExtent(_this);
}

// Positional entries; OnSetBounds is replaced so that a resize can drop the layout.
const XDescriptor<_vmt_ViewsText> __vmt_ViewsText = {
    VqClassHead<_obj_ViewsText, _obj_CoreRectView>("Views::Text",
                                                   &__vmt_CoreRectView),
    VqProc<ViewsText__Init>,
    VqProc<ViewsText__ReInit>,
    VqProc<ViewsText__Done>,
    VqProc<CoreRectView_initLayoutContext>,
    CoreView_GetRoot,
    VqProc<ViewsText_Draw>,
    CoreView_HandleEvent,
    CoreView_CursorHitTest,
    VqProc<CoreRectView_ArrangeView>,
    VqProc<CoreRectView_MoveView>,
    VqProc<CoreRectView_GetExtent>,
    CoreView_ChangeViewState,
    VqProc<ViewsText_OnSetBounds>,
    0};
