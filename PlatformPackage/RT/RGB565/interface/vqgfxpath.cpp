// Paths and sub-paths: creation, flattening of curves and arcs as they are
// added, the node queries, the matrix stack, bounds and the fill polygons.
#include "vqgfxpath.h"

#include "vqalloc.h"
#include "vqdebug.h"
#include "vqextrte.h"
#include "vqgfxerrors.h"
#include "vqgfxpathgeometry.h"
#include "vqobject.h"
#include "vqrect.h"

namespace {

// Two rows of three: x' = m[0] * x + m[1] * y + m[2] and y' = m[3] * x + m[4] * y + m[5], the
// layout that Transform and the matrix functions share.
constexpr XFloat Identity[6] = {1, 0, 0, 0, 1, 0};

// Polygon coordinates stay far inside 32 bits, so that the rasteriser's
// differences of them cannot overflow either.
constexpr XFloat MaxCoordinate = 16777216.0f;

// Largest capacity whose block size still fits an int.
constexpr XInt32 MaxSubPathCapacity = (0x7FFFFFFF - 28) / 8 - 2;
constexpr XInt32 MaxNoOfSubPaths = (0x7FFFFFFF - 64) / 4;

} // namespace

// The path and its table of sub-path pointers are one block, with 4 bytes counted per entry.
// Creating and freeing both take the size from here, so the resource counter returns to its
// earlier value.
static int PathSize(XInt32 aMaxNoOfSubPaths) {
  return (int)sizeof(XPath) + 4 * aMaxNoOfSubPaths;
}

// A node takes 8 bytes. Capacity n needs n + 1 nodes, plus the spare one VqCloseSubPath may use:
// capacity 3 gives nodes 0 to 4, or 40 bytes.
static int SubPathSize(XInt32 aCapacity) {
  return (int)sizeof(XSubPath) + 8 * (aCapacity + 2);
}

// The counter rises only after a successful allocation. The caller must later pass the same size
// to FreePathMemory.
static void* AllocPathMemory(int aSize, int aErrorCode) {
  void* memory = VqAllocMemory(aSize, aErrorCode, XAllocFailure::Report);
  if (!memory) return nullptr;
  VqCountResourcesMemory(aSize);
  return memory;
}

static void FreePathMemory(void* aMemory, int aSize) {
  VqFree(aMemory);
  VqCountResourcesMemory(-aSize);
}

// Null stands for a missing path, a number out of range and a slot that was never initialised, so
// callers need just one test.
static XSubPath* GetSubPath(const XPath* aPath, XInt32 aSubPathNo) {
  if (!aPath || aSubPathNo < 0 || aSubPathNo >= aPath->MaxNoOfSubPaths)
    return nullptr;
  return aPath->SubPaths[aSubPathNo];
}

// Edge i runs from node i to node i + 1, so NoOfEdges is also the index of the last node. The
// index is not checked here.
static XFloat* Node(XSubPath* aSubPath, XInt32 aNodeNo) {
  return aSubPath->Data + 2 * aNodeNo;
}

// The comparison is exact. A matrix that is off by rounding merely takes the slower route through
// Transform.
static XBool IsIdentity(const XFloat* aMatrix) {
  for (int i = 0; i < 6; i++)
    if (aMatrix[i] != Identity[i]) return 0;
  return 1;
}

static void Transform(const XFloat* aMatrix, XFloat* aX, XFloat* aY) {
  // Both inputs are copied first, because *aX is overwritten before the second row needs the old
  // x.
  XFloat x = *aX;
  XFloat y = *aY;
  *aX = aMatrix[0] * x + aMatrix[1] * y + aMatrix[2];
  *aY = aMatrix[3] * x + aMatrix[4] * y + aMatrix[5];
}

// Nodes are stored already transformed, so a later change of the matrix affects only nodes added
// after it.
static void SetNode(XFloat* aNode, const XPath* aPath, XFloat aX, XFloat aY) {
  if (!IsIdentity(aPath->Matrix)) Transform(aPath->Matrix, &aX, &aY);
  aNode[0] = aX;
  aNode[1] = aY;
}

// Both flags must be cleared: UpdatePathBounds returns at once for a valid path and would never
// reach the stale sub-path.
static void Invalidate(XPath* aPath, XSubPath* aSubPath) {
  aSubPath->IsValid = 0;
  aPath->IsValid = 0;
}

// The sub-path if aNoOfEdges more edges may be added to it.
static XSubPath* SubPathWithRoom(const XPath* aPath, XInt32 aSubPathNo,
                                 XInt32 aNoOfEdges) {
  XSubPath* subPath = GetSubPath(aPath, aSubPathNo);
  // Comparing with the free capacity, instead of adding to NoOfEdges, keeps a huge aNoOfEdges from
  // overflowing.
  if (!subPath || subPath->IsClosed ||
      aNoOfEdges > subPath->Capacity - subPath->NoOfEdges)
    return nullptr;
  return subPath;
}

// Called once the nodes are written, as the common last step of the functions that add edges. It
// returns the index of the first new edge, which is 0 in a fresh sub-path.
static XInt32 EdgesAdded(XPath* aPath, XSubPath* aSubPath, XInt32 aFirstEdge,
                         XInt32 aNoOfEdges) {
  aSubPath->NoOfEdges = aFirstEdge + aNoOfEdges;
  aSubPath->HasData = 1;
  aSubPath->IsOpened = 1;
  Invalidate(aPath, aSubPath);
  return aFirstEdge;
}

XInt32 PathFloatToInt(XFloat aValue) {
  // The limits are tested before the cast, since converting a float outside the int range is
  // undefined. Values in range are truncated towards zero: 2.7 gives 2 and -2.7 gives -2.
  if (aValue >= MaxCoordinate) return (XInt32)MaxCoordinate;
  if (aValue <= -MaxCoordinate) return -(XInt32)MaxCoordinate;
  // Only NaN differs from itself; it has failed both range tests above and would otherwise reach
  // the cast.
  if (aValue != aValue) return 0;
  return (XInt32)aValue;
}

// --- Paths --------------------------------------------------------------

XPath* VqCreatePath(XInt32 aMaxNoOfSubPaths) {
  if (aMaxNoOfSubPaths <= 0) return nullptr;
  if (aMaxNoOfSubPaths > MaxNoOfSubPaths) {
    VqError(VQ_ERROR_NO_PATH_MEMORY);
    return nullptr;
  }
  int size = PathSize(aMaxNoOfSubPaths);
  XPath* path = (XPath*)AllocPathMemory(size, VQ_ERROR_NO_PATH_MEMORY);
  if (!path) return nullptr;
  // Zeroing leaves every slot of the sub-path table empty and the matrix stack without entries.
  VqZero(path, size);
  path->MaxNoOfSubPaths = aMaxNoOfSubPaths;
  VqCopy(path->Matrix, Identity, sizeof(Identity));
  // The zeroed bounds and totals are already right for a path without sub-paths.
  path->IsValid = 1;
  return path;
}

void VqFreePath(XPath* aPath) {
  if (!aPath) return;
  while (aPath->MatrixStack) VqPopPathMatrix(aPath);
  // Asking for 0 edges releases the slot. This has to happen before the path's own block, which
  // holds the pointers, is freed.
  for (XInt32 i = 0; i < aPath->MaxNoOfSubPaths; i++) VqInitSubPath(aPath, i, 0);
  FreePathMemory(aPath, PathSize(aPath->MaxNoOfSubPaths));
}

XInt32 VqGetMaxNoOfSubPaths(XPath* aPath) {
  return aPath ? aPath->MaxNoOfSubPaths : 0;
}

// The block is kept when its capacity fits exactly, so that paths rebuilt
// every frame allocate nothing.
XBool VqInitSubPath(XPath* aPath, XInt32 aSubPathNo, XInt32 aMaxNoOfEdges) {
  if (!aPath || aSubPathNo < 0 || aSubPathNo >= aPath->MaxNoOfSubPaths) return 0;
  XSubPath** entry = &aPath->SubPaths[aSubPathNo];
  XSubPath* subPath = *entry;
  // The cached totals may still count edges that are about to vanish. Filling an empty slot
  // changes no total, so it needs no refresh.
  if (subPath) aPath->IsValid = 0;
  // The old block goes before the new one is requested, so if the request fails the slot stays
  // empty and the old nodes are lost.
  if (subPath && (aMaxNoOfEdges <= 0 || subPath->Capacity != aMaxNoOfEdges)) {
    FreePathMemory(subPath, SubPathSize(subPath->Capacity));
    *entry = subPath = nullptr;
  }
  if (aMaxNoOfEdges <= 0) return 1;
  if (!subPath) {
    if (aMaxNoOfEdges > MaxSubPathCapacity) {
      VqError(VQ_ERROR_NO_SUBPATH_MEMORY);
      return 0;
    }
    subPath = (XSubPath*)AllocPathMemory(SubPathSize(aMaxNoOfEdges),
                                         VQ_ERROR_NO_SUBPATH_MEMORY);
    if (!subPath) return 0;
    *entry = subPath;
  }
  // Only the header and node 0 are cleared; later nodes are written before NoOfEdges covers them.
  // A line added without VqBeginSubPath therefore starts at (0, 0).
  VqZero(subPath, sizeof(XSubPath) + 8);
  subPath->Capacity = aMaxNoOfEdges;
  subPath->IsValid = 1;
  return 1;
}

// --- Adding to a sub-path -------------------------------------------------

void VqBeginSubPath(XPath* aPath, XInt32 aSubPathNo, XFloat aX, XFloat aY) {
  XSubPath* subPath = GetSubPath(aPath, aSubPathNo);
  if (!subPath) return;
  // Restarting drops the existing edges and reopens a closed sub-path, but keeps its capacity.
  // IsOpened stays 0 until an edge follows, so closing a lone start node does nothing.
  SetNode(Node(subPath, 0), aPath, aX, aY);
  subPath->NoOfEdges = 0;
  subPath->HasData = 1;
  subPath->IsOpened = 0;
  subPath->IsClosed = 0;
  Invalidate(aPath, subPath);
}

XInt32 VqAddSubPathLine(XPath* aPath, XInt32 aSubPathNo, XFloat aX, XFloat aY) {
  XSubPath* subPath = SubPathWithRoom(aPath, aSubPathNo, 1);
  if (!subPath) return 0;
  XInt32 first = subPath->NoOfEdges;
  // Node number first is the current end point, so the new edge needs just the one node after it.
  SetNode(Node(subPath, first + 1), aPath, aX, aY);
  return EdgesAdded(aPath, subPath, first, 1);
}

XInt32 VqAddSubPathBezier2(XPath* aPath, XInt32 aSubPathNo, XFloat aCpX,
                           XFloat aCpY, XFloat aX, XFloat aY,
                           XInt32 aNoOfEdges) {
  if (aNoOfEdges < 1) return 0;
  XSubPath* subPath = SubPathWithRoom(aPath, aSubPathNo, aNoOfEdges);
  if (!subPath) return 0;
  XInt32 first = subPath->NoOfEdges;
  // The start node is already transformed, so the other points are transformed too before the
  // curve is evaluated. An affine matrix gives the same curve either way, and this order applies
  // it only to those points.
  const XFloat* p0 = Node(subPath, first);
  XFloat p1[2], p2[2];
  SetNode(p1, aPath, aCpX, aCpY);
  SetNode(p2, aPath, aX, aY);

  XFloat step = 1.0f / (XFloat)aNoOfEdges;
  XFloat t = step;
  XFloat* node = Node(subPath, first + 1);
  // Only the inner nodes are computed. With 4 edges t is 0.25, 0.5 and 0.75; at 0.5 the weights
  // are 0.25, 0.5 and 0.25.
  for (XInt32 i = 1; i < aNoOfEdges; i++, node += 2, t += step) {
    XFloat u = 1.0f - t;
    XFloat a = u * u, b = 2.0f * u * t, c = t * t;
    node[0] = a * p0[0] + b * p1[0] + c * p2[0];
    node[1] = a * p0[1] + b * p1[1] + c * p2[1];
  }
  // The end point is copied, not evaluated at t = 1, so rounding accumulated in t cannot shift it.
  node[0] = p2[0];
  node[1] = p2[1];
  return EdgesAdded(aPath, subPath, first, aNoOfEdges);
}

XInt32 VqAddSubPathBezier3(XPath* aPath, XInt32 aSubPathNo, XFloat aCp1X,
                           XFloat aCp1Y, XFloat aCp2X, XFloat aCp2Y, XFloat aX,
                           XFloat aY, XInt32 aNoOfEdges) {
  if (aNoOfEdges < 1) return 0;
  XSubPath* subPath = SubPathWithRoom(aPath, aSubPathNo, aNoOfEdges);
  if (!subPath) return 0;
  XInt32 first = subPath->NoOfEdges;
  // As in the quadratic case, the last node is the start point and is in transformed coordinates
  // already.
  const XFloat* p0 = Node(subPath, first);
  XFloat p1[2], p2[2], p3[2];
  SetNode(p1, aPath, aCp1X, aCp1Y);
  SetNode(p2, aPath, aCp2X, aCp2Y);
  SetNode(p3, aPath, aX, aY);

  XFloat step = 1.0f / (XFloat)aNoOfEdges;
  XFloat t = step;
  XFloat* node = Node(subPath, first + 1);
  // The four weights add up to 1; at t = 0.5 they are 0.125, 0.375, 0.375 and 0.125. The end node
  // is again written separately.
  for (XInt32 i = 1; i < aNoOfEdges; i++, node += 2, t += step) {
    XFloat u = 1.0f - t;
    XFloat a = u * u * u, b = 3.0f * u * u * t, c = 3.0f * u * t * t;
    XFloat d = t * t * t;
    node[0] = a * p0[0] + b * p1[0] + c * p2[0] + d * p3[0];
    node[1] = a * p0[1] + b * p1[1] + c * p2[1] + d * p3[1];
  }
  node[0] = p3[0];
  node[1] = p3[1];
  return EdgesAdded(aPath, subPath, first, aNoOfEdges);
}

// The point is found on the untransformed ellipse and then goes through the matrix, so a rotated
// matrix yields a tilted ellipse.
static void ArcPoint(XFloat* aNode, const XPath* aPath, XFloat aCenterX,
                     XFloat aCenterY, XFloat aRadiusX, XFloat aRadiusY,
                     XFloat aAngle) {
  SetNode(aNode, aPath, aCenterX + VqMathCos(aAngle) * aRadiusX,
          aCenterY + VqMathSin(aAngle) * aRadiusY);
}

// With data, one extra edge joins the arc; when the arc starts almost at the
// last node that edge collapses onto it instead of adding a sliver.
XInt32 VqAddSubPathArc(XPath* aPath, XInt32 aSubPathNo, XFloat aCenterX,
                       XFloat aCenterY, XFloat aRadiusX, XFloat aRadiusY,
                       XFloat aStartAngle, XFloat aEndAngle, XInt32 aNoOfEdges) {
  if (aNoOfEdges < 1 || aStartAngle == aEndAngle) return 0;
  XSubPath* probe = GetSubPath(aPath, aSubPathNo);
  if (!probe) return 0;
  XInt32 joining = probe->HasData ? 1 : 0;
  // Keeps the sum passed to SubPathWithRoom from overflowing.
  if (aNoOfEdges > 0x7FFFFFFF - joining) return 0;
  XSubPath* subPath = SubPathWithRoom(aPath, aSubPathNo, aNoOfEdges + joining);
  if (!subPath) return 0;
  XInt32 first = subPath->NoOfEdges;
  // Without data the arc's start becomes node 0. With data it follows the last node: 4 edges added
  // after node 6 fill nodes 7 to 11 and count as 5 edges.
  XFloat* node = Node(subPath, joining ? first + 1 : 0);
  ArcPoint(node, aPath, aCenterX, aCenterY, aRadiusX, aRadiusY, aStartAngle);
  if (joining) {
    const XFloat* last = Node(subPath, first);
    XFloat dx = node[0] - last[0], dy = node[1] - last[1];
    // The limit is squared, so it means less than half a unit apart. The collapsed edge still
    // counts in NoOfEdges, and BuildPathPolygon later skips its repeated node.
    if (dx * dx + dy * dy < 0.25f) {
      node[0] = last[0];
      node[1] = last[1];
    }
  }
  // The step is negative when the end angle is the smaller one, and the arc then runs the other
  // way.
  XFloat step = (aEndAngle - aStartAngle) / (XFloat)aNoOfEdges;
  XFloat angle = aStartAngle;
  for (XInt32 i = 1; i < aNoOfEdges; i++) {
    angle += step;
    node += 2;
    ArcPoint(node, aPath, aCenterX, aCenterY, aRadiusX, aRadiusY, angle);
  }
  // Uses the end angle itself, so the sum of the steps cannot leave the arc short or long.
  ArcPoint(node + 2, aPath, aCenterX, aCenterY, aRadiusX, aRadiusY, aEndAngle);
  return EdgesAdded(aPath, subPath, first, aNoOfEdges + joining);
}

// Source and destination may be the same sub-path: the nodes read always lie
// before the ones written.
XInt32 VqAddSubPathCopy(XPath* aDstPath, XInt32 aDstSubPathNo,
                        XPath* aSrcPath, XInt32 aSrcSubPathNo,
                        XInt32 aFirstNode, XInt32 aNoOfEdges) {
  XSubPath* src = GetSubPath(aSrcPath, aSrcSubPathNo);
  XSubPath* probe = GetSubPath(aDstPath, aDstSubPathNo);
  if (!src || !probe || aFirstNode < 0 || aFirstNode > src->NoOfEdges) return 0;
  // A negative count takes everything from aFirstNode on: with 5 source edges and first node 2
  // that is 3 edges, nodes 2 to 5.
  XInt32 count = aNoOfEdges < 0 ? src->NoOfEdges - aFirstNode : aNoOfEdges;
  // A count beyond the source's end is refused, not shortened.
  if (count <= 0 || count > src->NoOfEdges - aFirstNode) return 0;
  XInt32 joining = probe->HasData ? 1 : 0;
  XSubPath* dst = SubPathWithRoom(aDstPath, aDstSubPathNo, count + joining);
  if (!dst) return 0;

  XInt32 first = dst->NoOfEdges;
  XFloat* to = Node(dst, joining ? first + 1 : 0);
  const XFloat* from = Node(src, aFirstNode);
  if (IsIdentity(aDstPath->Matrix)) {
    // One node more than edges is copied. Source nodes already carry their own path's matrix; the
    // destination's is applied on top of that.
    VqMove(to, from, 8 * (count + 1));
  } else {
    for (XInt32 i = 0; i <= count; i++, to += 2, from += 2) {
      XFloat x = from[0], y = from[1];
      Transform(aDstPath->Matrix, &x, &y);
      to[0] = x;
      to[1] = y;
    }
  }
  return EdgesAdded(aDstPath, dst, first, count + joining);
}

// Closing needs no free capacity: the spare node takes the closing edge.
void VqCloseSubPath(XPath* aPath, XInt32 aSubPathNo) {
  XSubPath* subPath = GetSubPath(aPath, aSubPathNo);
  // IsOpened implies at least one edge, so a sub-path holding only a start node is left alone.
  if (!subPath || !subPath->IsOpened || subPath->IsClosed) return;
  const XFloat* first = Node(subPath, 0);
  XFloat* last = Node(subPath, subPath->NoOfEdges);
  XFloat dx = last[0] - first[0], dy = last[1] - first[1];
  // An end this near the start is snapped onto it, which avoids a tiny closing edge and makes the
  // two nodes exactly equal.
  if (dx > -0.001f && dx < 0.001f && dy > -0.001f && dy < 0.001f) {
    last[0] = first[0];
    last[1] = first[1];
  } else {
    // This may take NoOfEdges one past Capacity: 3 edges in a capacity of 3 become 4, with node 4
    // in the spare place. No edges can follow, because SubPathWithRoom refuses closed sub-paths.
    subPath->NoOfEdges++;
    last += 2;
    last[0] = first[0];
    last[1] = first[1];
  }
  subPath->IsOpened = 0;
  subPath->IsClosed = 1;
  Invalidate(aPath, subPath);
}

// --- Nodes ------------------------------------------------------------------

XInt32 VqShiftSubPathNodes(XPath* aPath, XInt32 aSubPathNo, XInt32 aNoOfNodes,
                           XFloat aOffsetX, XFloat aOffsetY) {
  XSubPath* subPath = GetSubPath(aPath, aSubPathNo);
  if (!subPath || !subPath->HasData || subPath->IsClosed || aNoOfNodes <= 0)
    return 0;
  // At least the last node survives. With 5 edges, removing 2 nodes moves nodes 2 to 5 down to 0
  // to 3; asking for 9 removes 5 and leaves one node.
  XInt32 count = aNoOfNodes < subPath->NoOfEdges ? aNoOfNodes : subPath->NoOfEdges;
  XInt32 remaining = subPath->NoOfEdges - count;
  if (count > 0) VqMove(Node(subPath, 0), Node(subPath, count), 8 * (remaining + 1));
  subPath->NoOfEdges = remaining;
  // The offset is added to the stored nodes directly and does not pass through the matrix.
  if (aOffsetX != 0 || aOffsetY != 0) {
    XFloat* node = Node(subPath, 0);
    for (XInt32 i = 0; i <= remaining; i++, node += 2) {
      node[0] += aOffsetX;
      node[1] += aOffsetY;
    }
  }
  // With no edges left the state is the same as after VqBeginSubPath.
  subPath->IsOpened = remaining > 0;
  Invalidate(aPath, subPath);
  return count;
}

// A closed sub-path keeps its first and last node equal.
void VqSetSubPathNode(XPath* aPath, XInt32 aSubPathNo, XInt32 aNodeNo,
                      XFloat aX, XFloat aY) {
  XSubPath* subPath = GetSubPath(aPath, aSubPathNo);
  if (!subPath || aNodeNo < 0 || aNodeNo > subPath->NoOfEdges) return;
  XFloat* node = Node(subPath, aNodeNo);
  SetNode(node, aPath, aX, aY);
  if (subPath->IsClosed && (aNodeNo == 0 || aNodeNo == subPath->NoOfEdges)) {
    // The twin receives the stored, already transformed values, so both ends stay bit for bit
    // equal.
    XFloat* twin = Node(subPath, aNodeNo ? 0 : subPath->NoOfEdges);
    twin[0] = node[0];
    twin[1] = node[1];
  }
  Invalidate(aPath, subPath);
}

// The last valid index is NoOfEdges itself. For a null result the two getters return 0, which a
// real coordinate may also be.
static const XFloat* GetNode(XPath* aPath, XInt32 aSubPathNo, XInt32 aNodeNo) {
  XSubPath* subPath = GetSubPath(aPath, aSubPathNo);
  if (!subPath || aNodeNo < 0 || aNodeNo > subPath->NoOfEdges) return nullptr;
  return Node(subPath, aNodeNo);
}

XFloat VqGetSubPathNodeX(XPath* aPath, XInt32 aSubPathNo, XInt32 aNodeNo) {
  const XFloat* node = GetNode(aPath, aSubPathNo, aNodeNo);
  return node ? node[0] : 0;
}

XFloat VqGetSubPathNodeY(XPath* aPath, XInt32 aSubPathNo, XInt32 aNodeNo) {
  const XFloat* node = GetNode(aPath, aSubPathNo, aNodeNo);
  return node ? node[1] : 0;
}

XInt32 VqGetNoOfSubPathEdges(XPath* aPath, XInt32 aSubPathNo) {
  XSubPath* subPath = GetSubPath(aPath, aSubPathNo);
  return subPath ? subPath->NoOfEdges : 0;
}

XInt32 VqGetNoOfFreeSubPathEdges(XPath* aPath, XInt32 aSubPathNo) {
  XSubPath* subPath = GetSubPath(aPath, aSubPathNo);
  // A closed sub-path has no free edges, whatever its capacity, matching what SubPathWithRoom
  // accepts.
  if (!subPath || subPath->IsClosed) return 0;
  return subPath->Capacity - subPath->NoOfEdges;
}

XBool VqIsSubPathClosed(XPath* aPath, XInt32 aSubPathNo) {
  XSubPath* subPath = GetSubPath(aPath, aSubPathNo);
  return subPath ? subPath->IsClosed : 0;
}

// --- Bounds -------------------------------------------------------------

static void UpdateSubPathBounds(XSubPath* aSubPath) {
  const XFloat* node = aSubPath->Data;
  XFloat minX = node[0], maxX = node[0], minY = node[1], maxY = node[1];
  for (XInt32 i = 1; i <= aSubPath->NoOfEdges; i++) {
    node += 2;
    if (node[0] < minX) minX = node[0];
    if (node[0] > maxX) maxX = node[0];
    if (node[1] < minY) minY = node[1];
    if (node[1] > maxY) maxY = node[1];
  }
  // The far edges are exclusive, hence the + 1: a largest x of 7.3 gives 8, which takes in pixel
  // 7.
  aSubPath->Bounds = VqNewRect(PathFloatToInt(minX), PathFloatToInt(minY),
                               PathFloatToInt(maxX) + 1, PathFloatToInt(maxY) + 1);
  aSubPath->IsValid = 1;
}

// Sub-paths without edges have no extent: whatever their Bounds held from
// earlier nodes is left out.
void UpdatePathBounds(XPath* aPath) {
  // The work is done only after a change, so queries may call this freely. Code that reads Bounds
  // or NoOfEdges of the path directly must call it first.
  if (!aPath || aPath->IsValid) return;
  XRect bounds = VqNewRect(0, 0, 0, 0);
  XInt32 edges = 0, opened = 0, closed = 0;
  for (XInt32 i = 0; i < aPath->MaxNoOfSubPaths; i++) {
    XSubPath* subPath = aPath->SubPaths[i];
    if (!subPath) continue;
    if (subPath->NoOfEdges > 0) {
      if (!subPath->IsValid) UpdateSubPathBounds(subPath);
      bounds = VqUnionRect(bounds, subPath->Bounds);
    }
    edges += subPath->NoOfEdges;
    opened += subPath->IsOpened;
    closed += subPath->IsClosed;
  }
  aPath->Bounds = bounds;
  aPath->NoOfEdges = edges;
  aPath->NoOfOpenedPaths = opened;
  aPath->NoOfClosedPaths = closed;
  aPath->IsValid = 1;
}

XRect VqGetSubPathBounds(XPath* aPath, XInt32 aSubPathNo) {
  // Refreshing the whole path also brings this sub-path's own Bounds up to date.
  UpdatePathBounds(aPath);
  XSubPath* subPath = GetSubPath(aPath, aSubPathNo);
  if (!subPath || subPath->NoOfEdges <= 0) return VqNewRect(0, 0, 0, 0);
  return subPath->Bounds;
}

XRect VqGetPathBounds(XPath* aPath) {
  if (!aPath) return VqNewRect(0, 0, 0, 0);
  UpdatePathBounds(aPath);
  return aPath->Bounds;
}

// --- Matrix -------------------------------------------------------------

void VqInitPathMatrix(XPath* aPath) {
  if (aPath) VqCopy(aPath->Matrix, Identity, sizeof(Identity));
}

void VqTranslatePathMatrix(XPath* aPath, XFloat aDeltaX, XFloat aDeltaY) {
  if (!aPath) return;
  XFloat* m = aPath->Matrix;
  // The translation happens in the matrix's current coordinates: after scaling by 2, a translation
  // by 3 moves later nodes by 6.
  m[2] += m[0] * aDeltaX + m[1] * aDeltaY;
  m[5] += m[3] * aDeltaX + m[4] * aDeltaY;
}

void VqScalePathMatrix(XPath* aPath, XFloat aScaleX, XFloat aScaleY) {
  if (!aPath) return;
  XFloat* m = aPath->Matrix;
  // Only the columns for x and y are scaled; an earlier translation keeps its distance.
  m[0] *= aScaleX;
  m[1] *= aScaleY;
  m[3] *= aScaleX;
  m[4] *= aScaleY;
}

void VqRotatePathMatrix(XPath* aPath, XFloat aAngle) {
  if (!aPath) return;
  XFloat c = VqMathCos(aAngle), s = VqMathSin(aAngle);
  XFloat* m = aPath->Matrix;
  // Each new element mixes two old ones, so the old values are saved first. A quarter turn of the
  // identity gives m[1] = -1 and m[3] = 1, taking (1, 0) to (0, 1).
  XFloat m0 = m[0], m1 = m[1], m3 = m[3], m4 = m[4];
  m[0] = m0 * c + m1 * s;
  m[1] = m1 * c - m0 * s;
  m[3] = m3 * c + m4 * s;
  m[4] = m4 * c - m3 * s;
}

void VqPushPathMatrix(XPath* aPath) {
  if (!aPath) return;
  XPathMatrix* entry = (XPathMatrix*)AllocPathMemory(
      sizeof(XPathMatrix), VQ_ERROR_NO_PATH_MATRIX_MEMORY);
  // If the allocation fails, the stack and the current matrix both stay as they were.
  if (!entry) return;
  VqCopy(entry->Matrix, aPath->Matrix, sizeof(entry->Matrix));
  entry->Next = aPath->MatrixStack;
  aPath->MatrixStack = entry;
}

void VqPopPathMatrix(XPath* aPath) {
  if (!aPath) return;
  XPathMatrix* entry = aPath->MatrixStack;
  // Popping an empty stack resets the matrix to the identity instead of failing.
  if (!entry) {
    VqInitPathMatrix(aPath);
    return;
  }
  VqCopy(aPath->Matrix, entry->Matrix, sizeof(entry->Matrix));
  aPath->MatrixStack = entry->Next;
  FreePathMemory(entry, sizeof(XPathMatrix));
}

// --- Fill polygons ----------------------------------------------------------

XInt32 BuildPathPolygon(const XSubPath* aSubPath, XInt32 aX0, XInt32 aY0,
                        XInt32 aYSign, XInt32* aDst) {
  if (!aSubPath || aSubPath->NoOfEdges <= 0) return 0;
  const XFloat* node = aSubPath->Data;
  // The first word is kept free for the edge count, which is known only at the end. Points follow
  // as x, y pairs in 1/16 pixel, so 1.5 becomes 24; aX0 and aY0 must use the same unit.
  XInt32* point = aDst + 1;
  XInt32 firstX = aX0 + PathFloatToInt(16.0f * node[0]);
  XInt32 firstY = aY0 + aYSign * PathFloatToInt(16.0f * node[1]);
  point[0] = firstX;
  point[1] = firstY;
  point += 2;
  XFloat prevX = node[0], prevY = node[1];
  for (XInt32 i = 1; i <= aSubPath->NoOfEdges; i++) {
    node += 2;
    // Repeated nodes add nothing to the outline. Comparing the floats drops exact repeats only;
    // close neighbours may still land on the same point.
    if (node[0] == prevX && node[1] == prevY) continue;
    prevX = node[0];
    prevY = node[1];
    point[0] = aX0 + PathFloatToInt(16.0f * prevX);
    point[1] = aY0 + aYSign * PathFloatToInt(16.0f * prevY);
    point += 2;
  }
  // A fill needs a closed outline, so an open sub-path gets its closing point here, without
  // changing the path itself.
  if (point[-2] != firstX || point[-1] != firstY) {
    point[0] = firstX;
    point[1] = firstY;
    point += 2;
  }
  XInt32 points = (XInt32)(point - aDst - 1) / 2;
  // All nodes were identical. Returning 0 lets the caller overwrite the words already written.
  if (points < 2) return 0;
  // The count is in edges. A triangle has 4 points with the closing one, so it stores 3 and takes
  // 9 words.
  aDst[0] = points - 1;
  return 1 + 2 * points;
}

XInt32 GetPathPolygonsWords(const XPath* aPath) {
  // Starts at 1 for the terminating zero.
  XInt32 words = 1;
  for (XInt32 i = 0; i < aPath->MaxNoOfSubPaths; i++) {
    const XSubPath* subPath = aPath->SubPaths[i];
    if (subPath && subPath->NoOfEdges > 0)
      words += PathPolygonWords(subPath->NoOfEdges);
  }
  return words;
}

XInt32 VqGetPathPolygons(XPath* aPath, XInt32 aX0, XInt32 aY0, XInt32 aYSign,
                         XInt32* aDst, XInt32 aCapacity) {
  if (!aPath || !aDst) return 0;
  UpdatePathBounds(aPath);
  // Room is checked for the full list before anything is written, so a refusal leaves aDst
  // untouched.
  if (aCapacity < GetPathPolygonsWords(aPath)) return 0;
  XInt32 words = 0;
  for (XInt32 i = 0; i < aPath->MaxNoOfSubPaths; i++)
    words += BuildPathPolygon(aPath->SubPaths[i], aX0, aY0, aYSign, aDst + words);
  // A zero in place of an edge count ends the list. A path without edges yields this single word.
  aDst[words++] = 0;
  return words;
}
