// The board's SDRAM, mapped at its own address: the firmware places its
// frame buffers and heap pool there by constant addresses.
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>

#include "board_config.h"
#include "sim_internal.h"

static void* Sdram;

static void* MapAtBoardAddress() {
  void* const wanted = reinterpret_cast<void*>(uintptr_t(SDRAM_BASE_ADDR));
  void* mapped = mmap(wanted, SDRAM_SIZE_BYTES, PROT_READ | PROT_WRITE,
                      MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE, -1, 0);
  const int error = errno;
  if (mapped == wanted) return mapped;

  // Kernels without MAP_FIXED_NOREPLACE take the address as a mere hint.
  if (mapped != MAP_FAILED) munmap(mapped, SDRAM_SIZE_BYTES);
  fprintf(stderr,
          "sim: cannot map the SDRAM at 0x%08X (%u bytes): %s; the firmware "
          "uses its board addresses and cannot run elsewhere\n",
          unsigned(SDRAM_BASE_ADDR), unsigned(SDRAM_SIZE_BYTES),
          mapped == MAP_FAILED ? strerror(error) : "address taken");
  exit(EXIT_FAILURE);
}

namespace sim::internal {

bool InSdram(uint32_t aAddress, uint32_t aSize) {
  const uint64_t base = uintptr_t(Sdram);
  return Sdram && aAddress >= base &&
         uint64_t(aAddress) + aSize <= base + SDRAM_SIZE_BYTES;
}

void MapSdram() {
  if (!Sdram) {
    Sdram = MapAtBoardAddress();
    return;
  }
  // Anonymous pages read as zero again after this.
  madvise(Sdram, SDRAM_SIZE_BYTES, MADV_DONTNEED);
}

} // namespace sim::internal
