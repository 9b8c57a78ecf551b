// Start and end of the engine core, and the glyph cache: one ALPHA8 surface
// cut into square cells, a bit map of occupied cells (one bit per cell,
// column by column), hash buckets by character code and an LRU list.
#include "vqalloc.h"
#include "vqdebug.h"
#include "vqextrte.h"
#include "vqgfxcore.h"
#include "vqgfxcoreerrors.h"
#include "vqgfxtasks.h"
#include "vqobject.h"

// Manages glyphs packed into one shared surface, which VqInitGfxCore sizes and allocates and
// VqDoneGfxCore tears down along with the issue lists and the surface cache. VqFindGlyph looks a
// glyph up by font and character; VqCreateGlyph adds one, searching the cell map for room and
// discarding cache entries when nothing fits. Both return the glyph with its Used count raised,
// and VqFreeGlyph gives that use back. Cell geometry and hash size are static state set at start;
// map and bucket sizes are recomputed from them on release, so they must not change before
// shutdown.
XSurface* VqGlyphCacheSurface;
XUInt32* VqGlyphCacheSurfaceMap;
XCachedGlyph** VqGlyphCacheHeads;
XCachedGlyph** VqGlyphCacheTails;
// Recency order across all buckets: the head was created or found last, the tail has gone longest
// without either.
XCachedGlyph* VqGlyphCacheHead;
XCachedGlyph* VqGlyphCacheTail;
XInt32 VqNoOfGlyphs;
// Largest glyph dimensions created since VqInitGfxCore; destroying a glyph does not lower them.
XInt32 VqMaxGlyphWidth;
XInt32 VqMaxGlyphHeight;
// Read by VqInitGfxCore, which raises both to at least 64 and then stores back whole multiples of
// the cell size.
XInt32 VqMaxGlyphSurfaceWidth = 512;
XInt32 VqMaxGlyphSurfaceHeight = 512;

static int CellSize;
static int CellRows;
static int CellColumns;
static int HashSize;

// A run of cells never straddles two map words.
constexpr int CellsPerWord = 32;

// CellRows is a multiple of 32, so each column fills whole map words and the division leaves no
// remainder.
static int MapBytes() {
  return CellRows * CellColumns / 8;
}

static int BucketBytes() {
  return HashSize * static_cast<int>(sizeof(XCachedGlyph*));
}

// More rows for taller surfaces keep cells at 16 pixels or less up to a height of 2048. Each
// result is a multiple of CellsPerWord, which MapWord and MapBytes rely on.
static int RowsForHeight(int aHeight) {
  if (aHeight <= 512)
    return 32;
  if (aHeight <= 1024)
    return 64;
  if (aHeight <= 2048)
    return 128;
  return 256;
}

// Stays a power of two from 2 to 256, as the mask in BucketOf requires. 512 x 512 is 0x40000,
// which passes six limits and gives 128 buckets.
static int HashSizeForArea(int aArea) {
  int size = 2;
  for (int limit = 0x2000; size < 256 && aArea >= limit; limit <<= 1)
    size <<= 1;
  return size;
}

static void* AllocCounted(int aSize) {
  void* memory = VqAlloc(aSize);
  if (memory)
    VqCountResourcesMemory(aSize);
  return memory;
}

// Null is not uncharged, matching AllocCounted, which charges nothing for a failed allocation.
static void FreeCounted(void* aMemory, int aSize) {
  if (!aMemory)
    return;
  VqFree(aMemory);
  VqCountResourcesMemory(-aSize);
}

int VqInitGfxCore() {
  VqSurfaceCacheHead = VqSurfaceCacheTail = nullptr;
  VqSurfaceCacheSize = 0;
  VqGlyphCacheHead = VqGlyphCacheTail = nullptr;
  VqNoOfGlyphs = VqMaxGlyphWidth = VqMaxGlyphHeight = 0;
  VqGlyphCacheSurface = nullptr;
  VqGlyphCacheSurfaceMap = nullptr;
  VqGlyphCacheHeads = VqGlyphCacheTails = nullptr;
  VqIssuesUsed = VqIssuesPending = VqIssuesRunning = VqIssuesFinished =
      VqIssuesReady = XIssues{};

  InitIssueLimits();

  if (VqMaxGlyphSurfaceWidth < 64)
    VqMaxGlyphSurfaceWidth = 64;
  if (VqMaxGlyphSurfaceHeight < 64)
    VqMaxGlyphSurfaceHeight = 64;
  // The cell size rounds up, so the height can grow, while the width is cut to whole columns. A
  // 512 x 600 request gives 64 rows of 10 pixels and 51 columns, hence 510 x 640.
  CellRows = RowsForHeight(VqMaxGlyphSurfaceHeight);
  CellSize = (VqMaxGlyphSurfaceHeight + CellRows - 1) / CellRows;
  CellColumns = VqMaxGlyphSurfaceWidth / CellSize;
  VqMaxGlyphSurfaceHeight = CellRows * CellSize;
  VqMaxGlyphSurfaceWidth = CellColumns * CellSize;
  HashSize = HashSizeForArea(VqMaxGlyphSurfaceWidth * VqMaxGlyphSurfaceHeight);

  VqGlyphCacheHeads = static_cast<XCachedGlyph**>(AllocCounted(BucketBytes()));
  VqGlyphCacheTails = static_cast<XCachedGlyph**>(AllocCounted(BucketBytes()));
  VqGlyphCacheSurfaceMap = static_cast<XUInt32*>(AllocCounted(MapBytes()));

  ProcessIssues();
  TrimSurfaceCache(0);
  VqGlyphCacheSurface =
      CreateSurfaceRecord(VQ_PIXEL_FORMAT_ALPHA8, VqMaxGlyphSurfaceWidth,
                          VqMaxGlyphSurfaceHeight, nullptr, 0, 0);

  if (!VqGlyphCacheHeads || !VqGlyphCacheTails || !VqGlyphCacheSurfaceMap ||
      !VqGlyphCacheSurface) {
    VqDoneGfxCore();
    return 0;
  }

  // Off the list: the glyph surface is neither evicted nor found, and does
  // not count against the budget.
  UnlinkSurface(VqGlyphCacheSurface);

  // A clear bit is a free cell and a null head an empty bucket, so all three must be zero before
  // the first look-up.
  VqZero(VqGlyphCacheSurfaceMap, MapBytes());
  VqZero(VqGlyphCacheHeads, BucketBytes());
  VqZero(VqGlyphCacheTails, BucketBytes());
  return 1;
}

// Open issues are dropped; their tasks still release sources and glyphs
// before the surfaces go.
static void DropOpenIssues() {
  // Unlinking moves the tail, which ends the loop. The record goes to VqIssuesReady so that
  // FreeIssues can release it later.
  while (XIssue* issue = VqIssuesUsed.Tail) {
    UnlinkIssue(issue);
    VqCompleteTasks(issue);
    issue->Surface->Tasks = nullptr;
    LinkIssue(&VqIssuesReady, issue);
  }
}

static void FreeIssues(XIssues* aList) {
  while (aList->Head)
    FreeIssue(aList->Head);
}

void VqDoneGfxCore() {
  ProcessIssues();
  DropOpenIssues();

  // VqInitGfxCore took this surface off the list; relinking it lets the loop below destroy it with
  // the rest.
  if (VqGlyphCacheSurface)
    LinkSurface(VqGlyphCacheSurface);
  // Glyphs go whatever their Used count, and before the map and buckets are freed, because
  // DestroyGlyph writes to both.
  while (VqGlyphCacheHead)
    DestroyGlyph(VqGlyphCacheHead);
  while (VqSurfaceCacheHead)
    DestroySurface(VqSurfaceCacheHead);

  FreeIssues(&VqIssuesUsed);
  FreeIssues(&VqIssuesPending);
  FreeIssues(&VqIssuesRunning);
  FreeIssues(&VqIssuesFinished);
  FreeIssues(&VqIssuesReady);

  FreeCounted(VqGlyphCacheSurfaceMap, MapBytes());
  FreeCounted(VqGlyphCacheHeads, BucketBytes());
  FreeCounted(VqGlyphCacheTails, BucketBytes());
  VqGlyphCacheSurfaceMap = nullptr;
  VqGlyphCacheHeads = VqGlyphCacheTails = nullptr;
  VqGlyphCacheSurface = nullptr;
}

// Cells of a glyph: columns from its x, a run of rows inside one map word.
struct XCellRun {
  int Column;
  int Columns;
  // Index of the map word within its column, not within the whole map.
  int Word;
  // Zero for a glyph without pixels, so testing and marking its run leave the map as it is.
  XUInt32 Mask;
};

// Rounds up: with 16-pixel cells, 17 pixels take 2 cells and 0 pixels take none.
static int CellsFor(int aPixels) {
  return (aPixels + CellSize - 1) / CellSize;
}

// Three rows from bit 5 give 0xE0. A full word is handled apart because shifting a 32-bit value by
// 32 is undefined; its aBit must be 0.
static XUInt32 RunMask(int aRows, int aBit) {
  const XUInt32 run =
      aRows >= CellsPerWord ? 0xFFFFFFFFu : (XUInt32(1) << aRows) - 1;
  return run << aBit;
}

static XUInt32* MapWord(int aColumn, int aWord) {
  return VqGlyphCacheSurfaceMap + aColumn * (CellRows / CellsPerWord) + aWord;
}

static bool IsRunFree(const XCellRun& aRun) {
  for (int column = aRun.Column; column < aRun.Column + aRun.Columns; column++)
    if (*MapWord(column, aRun.Word) & aRun.Mask)
      return false;
  return true;
}

static void MarkRun(const XCellRun& aRun, bool aOccupied) {
  for (int column = aRun.Column; column < aRun.Column + aRun.Columns;
       column++) {
    XUInt32* word = MapWord(column, aRun.Word);
    *word = aOccupied ? *word | aRun.Mask : *word & ~aRun.Mask;
  }
}

// First fit: leftmost column, then topmost row.
static bool FindPlace(int aColumns, int aRows, XCellRun* aRun) {
  *aRun = {0, aColumns, 0, 0};
  // An empty glyph needs no cells, so it is placed at the origin even when the map is full.
  if (!aColumns || !aRows)
    return true;
  for (int column = 0; column <= CellColumns - aColumns; column++)
    for (int word = 0; word < CellRows / CellsPerWord; word++)
      for (int bit = 0; bit <= CellsPerWord - aRows; bit++) {
        *aRun = {column, aColumns, word, RunMask(aRows, bit)};
        if (IsRunFree(*aRun))
          return true;
      }
  return false;
}

// Rebuilds from the stored position and size the run that VqCreateGlyph marked, so these fields
// must stay unchanged while the glyph is cached.
static XCellRun RunOf(const XCachedGlyph* aGlyph) {
  const int row = aGlyph->CacheY / CellSize;
  const int rows = CellsFor(aGlyph->Height);
  const int columns = CellsFor(aGlyph->Width);
  if (!rows || !columns)
    return {0, 0, 0, 0};
  return {aGlyph->CacheX / CellSize, columns, row / CellsPerWord,
          RunMask(rows, row % CellsPerWord)};
}

// Position of the lowest set bit, which is the run's first row in its word; 0 for an empty mask.
static int BitOf(XUInt32 aMask) {
  int bit = 0;
  while (aMask && !(aMask & 1)) {
    aMask >>= 1;
    bit++;
  }
  return bit;
}

// The font is not hashed, so the same character in several fonts shares a bucket and VqFindGlyph
// must compare both.
static int BucketOf(XUInt32 aCharCode) {
  return static_cast<int>(aCharCode & static_cast<XUInt32>(HashSize - 1));
}

// Puts the glyph at the front of two independent lists: Newer and Older for recency, Next and Prev
// for its bucket.
static void LinkGlyph(XCachedGlyph* aGlyph) {
  aGlyph->Newer = nullptr;
  aGlyph->Older = VqGlyphCacheHead;
  if (VqGlyphCacheHead)
    VqGlyphCacheHead->Newer = aGlyph;
  else
    VqGlyphCacheTail = aGlyph;
  VqGlyphCacheHead = aGlyph;

  const int bucket = BucketOf(aGlyph->CharCode);
  aGlyph->Prev = nullptr;
  aGlyph->Next = VqGlyphCacheHeads[bucket];
  if (VqGlyphCacheHeads[bucket])
    VqGlyphCacheHeads[bucket]->Prev = aGlyph;
  else
    VqGlyphCacheTails[bucket] = aGlyph;
  VqGlyphCacheHeads[bucket] = aGlyph;
}

// Finds the bucket from CharCode again, so the code must not change while the glyph is linked.
static void UnlinkGlyph(XCachedGlyph* aGlyph) {
  if (aGlyph->Newer)
    aGlyph->Newer->Older = aGlyph->Older;
  else
    VqGlyphCacheHead = aGlyph->Older;
  if (aGlyph->Older)
    aGlyph->Older->Newer = aGlyph->Newer;
  else
    VqGlyphCacheTail = aGlyph->Newer;

  const int bucket = BucketOf(aGlyph->CharCode);
  if (aGlyph->Prev)
    aGlyph->Prev->Next = aGlyph->Next;
  else
    VqGlyphCacheHeads[bucket] = aGlyph->Next;
  if (aGlyph->Next)
    aGlyph->Next->Prev = aGlyph->Prev;
  else
    VqGlyphCacheTails[bucket] = aGlyph->Prev;
  aGlyph->Newer = aGlyph->Older = aGlyph->Next = aGlyph->Prev = nullptr;
}

// Returns null for a negative size, a glyph larger than the surface or taller than 32 cells, or
// when neither room nor memory can be found. It does not look for an existing entry with the same
// font and character.
XCachedGlyph* VqCreateGlyph(int aWidth, int aHeight, void* aFont,
                            XUInt32 aCharCode) {
  ProcessIssues();
  if (!VqGlyphCacheSurface || aWidth < 0 || aHeight < 0)
    return nullptr;
  const int columns = CellsFor(aWidth);
  const int rows = CellsFor(aHeight);
  if (rows > CellRows || columns > CellColumns || rows > CellsPerWord)
    return nullptr;

  XCellRun run;
  XCachedGlyph* glyph = nullptr;
  while (!glyph) {
    // Each successful discard may have freed cells, so the search starts over; it gives up once
    // nothing more can be discarded.
    if (!FindPlace(columns, rows, &run)) {
      if (!DiscardCacheEntries(0, 1))
        return nullptr;
      continue;
    }
    // Freeing cache entries only frees cells: the place stays free.
    glyph = static_cast<XCachedGlyph*>(
        VqAllocMemory(sizeof(XCachedGlyph), VQ_ERROR_NO_GLYPH_MEMORY,
                      XAllocFailure::Report, FreeCacheEntries));
    if (!glyph)
      return nullptr;
  }
  VqZero(glyph, sizeof(XCachedGlyph));

  // Cells are marked only once the record exists, so a failed allocation has nothing to undo.
  MarkRun(run, true);
  glyph->Font = aFont;
  glyph->CharCode = aCharCode;
  glyph->Width = static_cast<XInt16>(aWidth);
  glyph->Height = static_cast<XInt16>(aHeight);
  glyph->CacheX = static_cast<XInt16>(run.Column * CellSize);
  // Word 1 and bit 3 mean row 35, which is y 560 with 16-pixel cells; RunOf reverses this.
  glyph->CacheY = static_cast<XInt16>(
      (run.Word * CellsPerWord + BitOf(run.Mask)) * CellSize);
  glyph->Used = 1;
  LinkGlyph(glyph);

  if (aWidth > VqMaxGlyphWidth)
    VqMaxGlyphWidth = aWidth;
  if (aHeight > VqMaxGlyphHeight)
    VqMaxGlyphHeight = aHeight;
  VqNoOfGlyphs++;
  VqCountResourcesMemory(sizeof(XCachedGlyph));
  return glyph;
}

XCachedGlyph* VqFindGlyph(void* aFont, XUInt32 aCharCode) {
  if (!VqGlyphCacheHeads)
    return nullptr;
  XCachedGlyph* glyph = VqGlyphCacheHeads[BucketOf(aCharCode)];
  while (glyph && (glyph->Font != aFont || glyph->CharCode != aCharCode))
    glyph = glyph->Next;
  ProcessIssues();
  if (!glyph)
    return nullptr;

  // Relinking moves the glyph to the front of both lists, marking it as most recently used.
  UnlinkGlyph(glyph);
  LinkGlyph(glyph);
  glyph->Used++;
  return glyph;
}

// The glyph stays cached at a count of zero, so a later VqFindGlyph can still return it; only then
// does VqDiscardGlyph destroy it.
void VqFreeGlyph(XCachedGlyph* aGlyph) {
  aGlyph->Used--;
}

void VqDiscardGlyph(XCachedGlyph* aGlyph) {
  if (!aGlyph->Used)
    DestroyGlyph(aGlyph);
}

// Does not check Used. The run is worked out before the record is freed, since it depends on its
// position and size.
void DestroyGlyph(XCachedGlyph* aGlyph) {
  UnlinkGlyph(aGlyph);
  const XCellRun run = RunOf(aGlyph);
  MarkRun(run, false);
  if (aGlyph->Pixel) {
    VqFree(aGlyph->Pixel);
    // The charge taken back is one byte more than the glyph's area, so whoever sets Pixel must
    // have counted the same amount.
    VqCountResourcesMemory(-(aGlyph->Width * aGlyph->Height + 1));
  }
  VqFree(aGlyph);
  VqCountResourcesMemory(-static_cast<int>(sizeof(XCachedGlyph)));
  VqNoOfGlyphs--;
}

// Locks just the glyph's own rectangle of the shared surface, in pixels rather than whole cells.
int VqLockGlyphCache(XCachedGlyph* aGlyph, int aMode,
                     XSurfaceLockRecord* aLock) {
  return VqLockSurface(VqGlyphCacheSurface, aGlyph->CacheX, aGlyph->CacheY,
                       aGlyph->Width, aGlyph->Height, 0, 0, aMode, aLock);
}

void VqUnlockGlyphCache(XCachedGlyph*, XSurfaceLockRecord* aLock) {
  VqUnlockSurface(VqGlyphCacheSurface, aLock);
}
