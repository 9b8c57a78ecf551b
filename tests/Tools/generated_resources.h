// The generated resources as the tests see them: the committed description
// (read once) and lookups of its lines by name.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "compiler.h"
#include "description.h"
#include "vqresource.h"

namespace generated {

inline const rescomp::Description& CommittedDescription() {
  static const rescomp::Description description =
      rescomp::ReadDescription(TEMPIX_RESOURCES_DESCRIPTION);
  return description;
}

inline const rescomp::BitmapDef& BitmapLine(const std::string& aName) {
  const rescomp::BitmapDef* def = CommittedDescription().FindBitmap(aName);
  if (!def)
    throw std::runtime_error("no bitmap " + aName + " in the description");
  return *def;
}

inline const rescomp::FontDef& FontLine(const std::string& aName) {
  for (const rescomp::FontDef& f : CommittedDescription().Fonts)
    if (f.Name == aName)
      return f;
  throw std::runtime_error("no font " + aName + " in the description");
}

// The descriptor a variant selects for the current language.
inline const void* SelectedResource(const XVariant* aVariant) {
  const XResource* entry =
      static_cast<const XResource*>(VqGetVariantOf(aVariant, (int)sizeof(XResource)));
  return entry ? entry->Resource : nullptr;
}

} // namespace generated
