// Error codes of the graphics engine interface, each with its row of
// docs/errors.md: who raises it and what it means.
#pragma once

// VqCreateBidi: no memory for a bidirectional text context.
constexpr int VQ_ERROR_NO_BIDI_MEMORY = 17;
// VqBidiProcess: no memory for the work array.
constexpr int VQ_ERROR_NO_BIDI_WORK_MEMORY = 18;
// VqLockBitmap: no memory for a lock record, even after reclaiming.
constexpr int VQ_ERROR_NO_BITMAP_LOCK_MEMORY = 24;
// VqLoadFont: no memory for a font record, even after reclaiming.
constexpr int VQ_ERROR_NO_FONT_MEMORY = 25;
// VqInitViewport: no memory for the viewport record.
constexpr int VQ_ERROR_NO_VIEWPORT_MEMORY = 26;
// VqCreatePath: no memory for a path (or more sub-paths asked for than memory
// can hold).
constexpr int VQ_ERROR_NO_PATH_MEMORY = 27;
// VqInitSubPath: no memory for a sub-path's nodes (or more edges asked for
// than memory can hold).
constexpr int VQ_ERROR_NO_SUBPATH_MEMORY = 28;
// VqPushPathMatrix: no memory for a matrix stack entry.
constexpr int VQ_ERROR_NO_PATH_MATRIX_MEMORY = 29;
// VqGetBitmapFromFillPath: no memory for the path's polygon list, even after
// reclaiming.
constexpr int VQ_ERROR_NO_FILL_LIST_MEMORY = 30;
// VqGetBitmapFromStrokePath: the same for the stroke outline.
constexpr int VQ_ERROR_NO_STROKE_LIST_MEMORY = 31;
// VqLockGlyph: no memory for a glyph lock record.
constexpr int VQ_ERROR_NO_GLYPH_LOCK_MEMORY = 32;
// VqLockGlyph: no memory for a private copy of the glyph's pixels (the glyph
// cache is busy with pending drawing).
constexpr int VQ_ERROR_NO_GLYPH_COPY_MEMORY = 33;
// VqCreateBitmap, VqLoadBitmap: no memory for a bitmap record, even after
// reclaiming.
constexpr int VQ_ERROR_NO_BITMAP_MEMORY = 34;
// VqInitGraphicsEngine: the display adaptation could not start.
constexpr int VQ_ERROR_INIT_GFX = 101;
// VqInitGraphicsEngine: the graphics core could not start.
constexpr int VQ_ERROR_INIT_GFX_CORE = 105;
// VqInitGraphicsEngine: bitmap resource access could not start.
constexpr int VQ_ERROR_INIT_BMP = 106;
// VqInitGraphicsEngine: font resource access could not start.
constexpr int VQ_ERROR_INIT_FNT = 107;
// VqInitGraphicsEngine: bidirectional text could not start.
constexpr int VQ_ERROR_INIT_BIDI = 108;
// VqInitGraphicsEngine: text flow could not start.
constexpr int VQ_ERROR_INIT_ATTR_TEXT = 109;
// VqInitGraphicsEngine: drawing tasks could not start.
constexpr int VQ_ERROR_INIT_GFX_TASKS = 110;
// getting a bitmap frame: no surface of format native for the frames (info1,
// info2: its width and height).
constexpr int VQ_ERROR_NO_NATIVE_SURFACE = 111;
// getting a bitmap frame: the same for format alpha8.
constexpr int VQ_ERROR_NO_ALPHA8_SURFACE = 112;
// getting a bitmap frame: the same for format index8.
constexpr int VQ_ERROR_NO_INDEX8_SURFACE = 113;
// getting a bitmap frame: the same for format RGB565.
constexpr int VQ_ERROR_NO_RGB565_SURFACE = 114;
// getting a bitmap frame: no constant surface of format native over a
// resource's pixels (info1, info2: its width and height).
constexpr int VQ_ERROR_NO_CONST_NATIVE_SURFACE = 119;
// getting a bitmap frame: the same for format alpha8.
constexpr int VQ_ERROR_NO_CONST_ALPHA8_SURFACE = 120;
// getting a bitmap frame: the same for format index8.
constexpr int VQ_ERROR_NO_CONST_INDEX8_SURFACE = 121;
// getting a bitmap frame: the same for format RGB565.
constexpr int VQ_ERROR_NO_CONST_RGB565_SURFACE = 122;
// VqCreateBitmap: the screen format asked for: only the viewport has screen
// bitmaps.
constexpr int VQ_ERROR_SCREEN_BITMAP = 123;
// VqFillRectangle: no room in the destination's issue for the task (info1:
// the destination bitmap).
constexpr int VQ_ERROR_FILL_NO_ROOM = 124;
// VqFillPath: no issue can be opened on the destination (info1: the
// destination bitmap).
constexpr int VQ_ERROR_FILL_PATH_NO_ISSUE = 125;
// VqStrokePath: the same for a stroke.
constexpr int VQ_ERROR_STROKE_PATH_NO_ISSUE = 126;
// VqCopyBitmap, VqDrawBitmapFrame: the same for a copy.
constexpr int VQ_ERROR_COPY_NO_ISSUE = 127;
// VqTileBitmap, VqDrawBitmapFrame: the same for a tiling.
constexpr int VQ_ERROR_TILE_NO_ISSUE = 128;
// VqWarpBitmap: the same for a warp.
constexpr int VQ_ERROR_WARP_NO_ISSUE = 129;
// VqDrawLine: the same for a line.
constexpr int VQ_ERROR_LINE_NO_ISSUE = 130;
// VqDrawText: no room in the destination's issue for the text, even in a
// fresh issue (info1: the destination bitmap).
constexpr int VQ_ERROR_TEXT_NO_ROOM = 131;
// VqLoadBitmap: null bitmap resource, or it cannot be opened (info1: the
// resource).
constexpr int VQ_ERROR_OPEN_RESOURCE = 132;
// VqLoadBitmap: the resource's metrics cannot be read (info1: the resource).
constexpr int VQ_ERROR_RESOURCE_METRICS = 133;
// VqLoadBitmap: the opaque area of a frame cannot be read (info1: the
// resource).
constexpr int VQ_ERROR_FRAME_METRICS = 134;
// loading a resource frame: the frame's pixels cannot be loaded (info1: the
// resource).
constexpr int VQ_ERROR_LOAD_PIXELS = 135;
// loading a resource frame: the surface cannot be locked for loading (info1:
// the surface).
constexpr int VQ_ERROR_LOCK_FOR_LOADING = 136;
// VqLockBitmap: the surface cannot be locked (info1: the surface).
constexpr int VQ_ERROR_LOCK_SURFACE = 137;
// VqModifyBitmapPalette: a surface's colour table cannot be locked (info1:
// the surface).
constexpr int VQ_ERROR_PALETTE_LOCK = 138;
// VqGetBitmapFromFillPath: the new bitmap's surface cannot be locked (info1:
// the surface).
constexpr int VQ_ERROR_FILL_MASK_LOCK = 139;
// VqGetBitmapFromStrokePath: the same for a stroke.
constexpr int VQ_ERROR_STROKE_MASK_LOCK = 140;
// loading a resource frame: the colour table of an index8 resource cannot be
// loaded (info1: the resource).
constexpr int VQ_ERROR_LOAD_CLUT = 142;
// VqLockBitmap: no such frame, or the area starts left of or above the frame
// (info1: the bitmap, info2: the frame number).
constexpr int VQ_ERROR_LOCK_FRAME = 143;
// VqModifyBitmapPalette: null bitmap, or not of format index8 (info1: the
// bitmap).
constexpr int VQ_ERROR_PALETTE_BITMAP = 144;
// VqModifyBitmapPalette: no colours, or the range lies outside the 256
// entries (info1: the bitmap).
constexpr int VQ_ERROR_PALETTE_RANGE = 145;
// VqLoadFont: null font resource, or it cannot be opened (info1: the
// resource).
constexpr int VQ_ERROR_OPEN_FONT = 146;
// VqLoadFont: the font's metrics cannot be read (info1: the resource).
constexpr int VQ_ERROR_FONT_METRICS = 147;
// glyph look-up: the glyph does not fit in the glyph cache (info1: the font,
// info2: the character).
constexpr int VQ_ERROR_GLYPH_TOO_LARGE = 148;
// VqInitViewport: the size is not positive or the extent is empty.
constexpr int VQ_ERROR_BAD_VIEWPORT = 149;
// VqInitViewport: the display adaptation refused the viewport; its own
// message names the cause (size, frame buffer addresses, memory,
// accelerator).
constexpr int VQ_ERROR_VIEWPORT_REFUSED = 150;
// VqBeginUpdate: null viewport, or an update is already in progress (info1:
// the viewport).
constexpr int VQ_ERROR_BEGIN_UPDATE = 151;
// VqBeginUpdateArea: the same for an update of an area.
constexpr int VQ_ERROR_BEGIN_UPDATE_AREA = 152;
// VqEndUpdate: null viewport, or no update in progress (info1: the viewport).
constexpr int VQ_ERROR_END_UPDATE = 153;
// VqBeginUpdate: the display adaptation gave no surface to draw into (info1:
// the viewport).
constexpr int VQ_ERROR_NO_UPDATE_SURFACE = 154;
// VqBeginUpdateArea: the same for an update of an area; this display always
// refuses, since partial updates do not go with its double buffering.
constexpr int VQ_ERROR_NO_UPDATE_AREA_SURFACE = 155;
// VqFillRectangle: no such destination frame, or its format is neither screen
// nor native (info1: the bitmap, info2: the frame number).
constexpr int VQ_ERROR_FILL_FRAME = 156;
// VqFillPath: no such destination frame, or its format is neither screen nor
// native (info1: the bitmap, info2: the frame number).
constexpr int VQ_ERROR_FILL_PATH_FRAME = 157;
// VqStrokePath: the same for a stroke.
constexpr int VQ_ERROR_STROKE_PATH_FRAME = 158;
// VqDrawLine: the same for a line.
constexpr int VQ_ERROR_LINE_FRAME = 159;
// VqCopyBitmap, VqDrawBitmapFrame: the same for a copy.
constexpr int VQ_ERROR_COPY_FRAME = 160;
// VqTileBitmap, VqDrawBitmapFrame: the same for a tiling.
constexpr int VQ_ERROR_TILE_FRAME = 161;
// VqWarpBitmap: the same for a warp.
constexpr int VQ_ERROR_WARP_FRAME = 162;
// VqCopyBitmap, VqDrawBitmapFrame: no such source frame, or the source is a
// screen bitmap (info1: the source bitmap, info2: the frame number).
constexpr int VQ_ERROR_COPY_SOURCE = 163;
// VqTileBitmap, VqDrawBitmapFrame: the same for a tiling.
constexpr int VQ_ERROR_TILE_SOURCE = 164;
// VqWarpBitmap: the same for a warp.
constexpr int VQ_ERROR_WARP_SOURCE = 165;
// VqWarpBitmap: a corner weight is negative while another is positive (info1:
// the destination bitmap, info2: the frame number).
constexpr int VQ_ERROR_WARP_WEIGHT = 166;
// VqDrawText: no such destination frame, or its format is neither screen nor
// native (info1: the bitmap, info2: the frame number).
constexpr int VQ_ERROR_TEXT_FRAME = 167;
// VqDrawText: null font (info1: the destination bitmap, info2: the frame
// number).
constexpr int VQ_ERROR_TEXT_NULL_FONT = 168;
// VqGetTextExtent: null font.
constexpr int VQ_ERROR_EXTENT_NULL_FONT = 169;
// VqGetTextAdvance: null font.
constexpr int VQ_ERROR_ADVANCE_NULL_FONT = 170;
// VqGetTextColumnAtPosition: null font.
constexpr int VQ_ERROR_COLUMN_NULL_FONT = 171;
// VqGetPositionAtTextColumn: null font.
constexpr int VQ_ERROR_POSITION_NULL_FONT = 172;
// VqGetGlyphMetrics: null font or null metrics record (info1: the font,
// info2: the character).
constexpr int VQ_ERROR_METRICS_NULL_FONT = 173;
// VqLockGlyph: null font (info2: the character).
constexpr int VQ_ERROR_LOCK_GLYPH_NULL_FONT = 174;
// VqGetKerning: null font (info2: the first character).
constexpr int VQ_ERROR_KERNING_NULL_FONT = 175;
// VqCreateBitmap, VqLoadBitmap: the frame size is not positive, or larger
// than 2048 pixels (info1, info2: width and height).
constexpr int VQ_ERROR_BAD_FRAME_SIZE = 179;
// glyph look-up: the font has no glyph for the character (info1: the font,
// info2: the character); reported at every look-up.
constexpr int VQ_ERROR_MISSING_GLYPH = 180;
// VqDrawText: a glyph cannot be had even after completing the pending drawing
// (info1: the font, info2: the character).
constexpr int VQ_ERROR_TEXT_NO_GLYPH = 181;
// VqDrawText: the same for a full stop standing in for a missing ellipsis.
constexpr int VQ_ERROR_TEXT_NO_FULL_STOP = 182;
// VqLockGlyph: the glyph's pixels cannot be loaded into its private copy
// (info1: the font resource, info2: the character).
constexpr int VQ_ERROR_GLYPH_COPY_LOAD = 183;
// glyph look-up: the font resource cannot render the glyph (info1: the font,
// info2: the character).
constexpr int VQ_ERROR_GLYPH_RENDER = 184;
// glyph look-up: the glyph cache cannot be locked to render the glyph (info1:
// the font, info2: the character).
constexpr int VQ_ERROR_GLYPH_CACHE_LOCK = 185;
// VqFillPath: no room in the issue for the polygons, even after completing
// the pending drawing (info1: the destination bitmap, info2: the words that
// did not fit).
constexpr int VQ_ERROR_FILL_PATH_NO_ROOM = 187;
// VqStrokePath: the same for a stroke outline.
constexpr int VQ_ERROR_STROKE_PATH_NO_ROOM = 188;
// VqWarpBitmap: the quad is more than 4096 pixels wide or high (info1: the
// destination bitmap, info2: the frame number).
constexpr int VQ_ERROR_WARP_TOO_LARGE = 189;
// VqEnableGfxTaskTracing: tracing of drawing tasks is not built into this
// firmware.
constexpr int VQ_ERROR_NO_TASK_TRACING = 190;
// VqGetFlowTextAdvance: null font.
constexpr int VQ_ERROR_FLOW_NULL_FONT = 201;
// VqModifyBitmapPalette: the bitmap comes from a resource, whose colours
// cannot be changed (info1: the bitmap).
constexpr int VQ_ERROR_PALETTE_RESOURCE = 317;
// getting a bitmap frame: no free entry in the bitmap's surface table (info1:
// the bitmap's resource).
constexpr int VQ_ERROR_NO_SURFACE_ENTRY = 318;
// VqModifyBitmapPalette: a frame cannot be had (info1: the bitmap, info2: the
// frame number).
constexpr int VQ_ERROR_PALETTE_FRAME = 319;
// VqCreateBitmap: a surface for the frames cannot be made (after 111 to 114).
constexpr int VQ_ERROR_CREATED_SURFACE = 320;
// VqLoadBitmap: a frame of a bitmap that is not loaded lazily cannot be had.
constexpr int VQ_ERROR_LOAD_FRAMES = 321;
// VqFillRectangle: the destination frame belongs to a bitmap loaded from a
// resource, which is read-only (info1: the bitmap, info2: the frame number).
constexpr int VQ_ERROR_FILL_READ_ONLY = 341;
// VqFillPath: the destination frame belongs to a bitmap loaded from a
// resource, which is read-only (info1: the bitmap, info2: the frame number).
constexpr int VQ_ERROR_FILL_PATH_READ_ONLY = 342;
// VqStrokePath: the same for a stroke.
constexpr int VQ_ERROR_STROKE_PATH_READ_ONLY = 343;
// VqCopyBitmap, VqDrawBitmapFrame: the same for a copy.
constexpr int VQ_ERROR_COPY_READ_ONLY = 344;
// VqTileBitmap, VqDrawBitmapFrame: the same for a tiling.
constexpr int VQ_ERROR_TILE_READ_ONLY = 345;
// VqWarpBitmap: the same for a warp.
constexpr int VQ_ERROR_WARP_READ_ONLY = 346;
// VqDrawLine: the same for a line.
constexpr int VQ_ERROR_LINE_READ_ONLY = 347;
// VqDrawText: the same for text.
constexpr int VQ_ERROR_TEXT_READ_ONLY = 348;
