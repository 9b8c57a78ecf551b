// A full collection over a live tree of 1 000, 10 000 and 100 000 objects,
// per object, against a baseline of the same run: one pass that reads the
// same fields of every object (the least any marking can cost). A
// collection that frees a whole graph is measured as well. The time per
// object stays flat as the graph grows; the bytes scanned per object follow
// from the class's sections and do not depend on the graph.
#include <benchmark/benchmark.h>

#include <vector>

#include "vqheap.h"
#include "vqobject.h"

namespace {

struct _obj_BenchNode;
typedef _obj_BenchNode* BenchNode;

// Two children, a name and a number: a small view-like object.
struct _obj_BenchNode : _obj_XObject {
  XSection _Objects;
  BenchNode Left;
  BenchNode Right;
  XSection _Slots;
  XSection _Refs;
  XSection _Embedded;
  XSection _Strings;
  XString Name;
  XSection _Others;
  XInt32 Value;
};

extern const XDescriptor<_vmt_XObject> __vmt_BenchNode;

void BenchNode__Init(BenchNode _this, XObject aLink, XHandle aArg) {
  XObject__Init(_this, aLink, aArg);
  _this->GCT = &__vmt_BenchNode;
  _this->VMT = &__vmt_BenchNode;
  _this->Value = (XInt32)aArg;
}

const XDescriptor<_vmt_XObject> __vmt_BenchNode = {
    VqClassHead<_obj_BenchNode, _obj_XObject>("Bench::Node", &__vmt_XObject),
    VqProc<BenchNode__Init>, XObject__ReInit, XObject__Done, 0};

// Header words the collector reads (VMT, Mark, Link, GCT) and the scanned
// sections of every level.
int ScannedBytesPerNode() {
  int bytes = (int)sizeof(_obj_XObject);
  const XGCInfo& sections = __vmt_BenchNode._GCInfo;
  for (int i = 0; i < VQ_GC_END; i++)
    if (sections[i]) {
      const int end = sections[i + 1] ? sections[i + 1] : __vmt_BenchNode._Size;
      bytes += end - sections[i];
    }
  return bytes;
}

// A heap for the whole program: 100 000 nodes take about 4 MiB.
std::vector<uint32_t>& Pool() {
  static std::vector<uint32_t> pool(4 << 20);
  return pool;
}

void FreshHeap() {
  VqInitHeap(0);
  VqAddHeapMemoryPool(Pool().data(), (int)Pool().size() * 4);
}

// A complete binary tree, node i the parent of 2i+1 and 2i+2.
std::vector<BenchNode> NewTree(int aCount) {
  std::vector<BenchNode> nodes(aCount);
  for (int i = 0; i < aCount; i++)
    nodes[i] = static_cast<BenchNode>(VqNewObjectIndirect(&__vmt_BenchNode, i));
  for (int i = 0; i < aCount; i++) {
    if (2 * i + 1 < aCount) nodes[i]->Left = nodes[2 * i + 1];
    if (2 * i + 2 < aCount) nodes[i]->Right = nodes[2 * i + 2];
  }
  return nodes;
}

void PerObject(benchmark::State& aState, int aCount) {
  const double objects = (double)aState.iterations() * aCount;
  aState.SetItemsProcessed((int64_t)objects);
  aState.counters["time_per_object"] = benchmark::Counter(
      objects, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  aState.counters["scanned_bytes_per_object"] = ScannedBytesPerNode();
}

// The baseline: read what marking reads, in the same order, once.
void BM_ObjectWalkBaseline(benchmark::State& aState) {
  const int count = (int)aState.range(0);
  FreshHeap();
  std::vector<BenchNode> nodes = NewTree(count);
  for (auto _ : aState) {
    XUInt32 sum = 0;
    for (BenchNode node : nodes)
      sum += (XUInt32)(uintptr_t)node->Left ^ (XUInt32)(uintptr_t)node->Right ^
             (XUInt32)(uintptr_t)node->GCT ^ (XUInt32)(uintptr_t)node->Name;
    benchmark::DoNotOptimize(sum);
  }
  PerObject(aState, count);
  VqReclaimMemory();
}
BENCHMARK(BM_ObjectWalkBaseline)->Arg(1000)->Arg(10000)->Arg(100000);

// The main loop's usual case: everything reachable from the locked root.
void BM_CollectLiveTree(benchmark::State& aState) {
  const int count = (int)aState.range(0);
  FreshHeap();
  std::vector<BenchNode> nodes = NewTree(count);
  VqLockObject(nodes[0]);
  for (auto _ : aState)
    benchmark::DoNotOptimize(VqReclaimMemory());
  PerObject(aState, count);
  VqUnlockObject(nodes[0]);
  VqReclaimMemory();
}
BENCHMARK(BM_CollectLiveTree)->Arg(1000)->Arg(10000)->Arg(100000);

// Everything unreachable: each collection sweeps and frees the whole tree.
// Building the tree is not timed.
void BM_CollectDeadTree(benchmark::State& aState) {
  const int count = (int)aState.range(0);
  FreshHeap();
  for (auto _ : aState) {
    aState.PauseTiming();
    NewTree(count);
    aState.ResumeTiming();
    benchmark::DoNotOptimize(VqReclaimMemory());
  }
  PerObject(aState, count);
}
BENCHMARK(BM_CollectDeadTree)->Arg(1000)->Arg(10000)->Arg(100000);

} // namespace
