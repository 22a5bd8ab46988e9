// The product and the dialog of a read table, made on the hand-over's worker.
#include "NUVLinksGuiBuild.h"

#include <utility>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "NUVLinksBrowserDialog.h"
#include "NUVLinksProduct.h"
#include "NUVLinksTable.h"

NUVLinksGuiBuilt::~NUVLinksGuiBuilt() {
  Release();
}

void NUVLinksGuiBuilt::Release() {
  if (!Dialog && !Product && !Table) return;
  if (Dialog) Dialog->Release();
  Dialog = nullptr;
  Product.reset();
  Table.reset();
  NUVLinksGuiGiveBack();
}

void NUVLinksGuiBuild(NUVLinksGuiBuilt& ioBuilt, const std::string& iSourceName,
                      const std::atomic<bool>& iCancelled, NUVLinksProgress::Listener iReport) {
  NUVLinksProgress progress(std::string(), nullptr);
  progress.SetListener(std::move(iReport));
  if (!ioBuilt.Table) return;
  ioBuilt.Product = std::make_unique<NUVLinksProduct>();
  if (!iCancelled && ioBuilt.Product->Build(*ioBuilt.Table, &progress) && !iCancelled) {
    ioBuilt.Dialog =
        NUVLinksBrowserDialog::Create(*ioBuilt.Product, *ioBuilt.Table, iSourceName, &progress);
  }
  if (iCancelled || !ioBuilt.Dialog) ioBuilt.Release();
}

void NUVLinksGuiBoundMemory() {
#if defined(__GLIBC__)
  // Fixed thresholds: glibc's own grow with the blocks freed, up to blocks
  // of 32 MB kept in the arenas and 64 MB kept at each arena's top.
  // Called once, before any other thread is started.
  mallopt(M_MMAP_THRESHOLD, 4 << 20);  // NOLINT(concurrency-mt-unsafe)
  mallopt(M_TRIM_THRESHOLD, 8 << 20);  // NOLINT(concurrency-mt-unsafe)
#endif
}

void NUVLinksGuiGiveBack() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}
