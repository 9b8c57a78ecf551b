// The bitmap layer's answer to the surface cache while there are no bitmaps:
// no owned surface may be thrown away. The bitmap operations replace it.
#include "vqgfxcore.h"

int VqCanDiscardSurface(XSurface*, int) {
  return 0;
}
