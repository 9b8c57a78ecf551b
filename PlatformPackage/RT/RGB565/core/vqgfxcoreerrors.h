// Error codes of the graphics engine core, each with its row of
// docs/errors.md: who raises it and what it means.
#pragma once

// VqRasterAlpha8Polygon: no memory for the cell buffer.
constexpr int VQ_ERROR_NO_RASTER_CELL_MEMORY = 15;
// VqEmulateFillPolygon: no memory for the cell and coverage buffer.
constexpr int VQ_ERROR_NO_POLYGON_CELL_MEMORY = 16;
// VqFntLoadGlyph: no memory for the glyph decoding buffer.
constexpr int VQ_ERROR_NO_GLYPH_DECODE_MEMORY = 35;
// VqCreateSurface, VqInitGfxCore: no memory for a surface record, even after
// discarding cached surfaces and reclaiming.
constexpr int VQ_ERROR_NO_SURFACE_MEMORY = 37;
// VqCreateConstSurface: the same for a constant surface.
constexpr int VQ_ERROR_NO_CONST_SURFACE_MEMORY = 38;
// VqCreateGlyph: no memory for a glyph record.
constexpr int VQ_ERROR_NO_GLYPH_MEMORY = 39;
// drawing operations: no memory for an issue record, even after discarding
// and reclaiming.
constexpr int VQ_ERROR_NO_ISSUE_MEMORY = 40;
// VqAllocVideo: no memory for a surface's pixels, even after reclaiming.
constexpr int VQ_ERROR_NO_VIDEO_MEMORY = 41;
// VqFntOpen: invalid font resource.
constexpr int VQ_ERROR_BAD_FONT_RESOURCE = 207;
// VqBmpOpen: invalid bitmap resource (one code per check, in the order they
// are made); not a bitmap record.
constexpr int VQ_ERROR_BITMAP_MAGIC = 233;
// VqBmpOpen: invalid bitmap resource (one code per check, in the order they
// are made); unknown stored format.
constexpr int VQ_ERROR_BITMAP_FORMAT = 234;
// VqBmpOpen: invalid bitmap resource (one code per check, in the order they
// are made); pre-rotated bitmap.
constexpr int VQ_ERROR_BITMAP_ROTATED = 235;
// VqBmpOpen: invalid bitmap resource (one code per check, in the order they
// are made); raw RGBA8888 pixels without their byte-order mark.
constexpr int VQ_ERROR_BITMAP_MARK32 = 236;
// VqBmpOpen: invalid bitmap resource (one code per check, in the order they
// are made); raw Index8 colour table without its byte-order mark.
constexpr int VQ_ERROR_BITMAP_CLUT_MARK = 237;
// VqBmpOpen: invalid bitmap resource (one code per check, in the order they
// are made); raw RGB565 pixels without their byte-order mark.
constexpr int VQ_ERROR_BITMAP_MARK16 = 238;
