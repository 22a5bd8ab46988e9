// NUVLinksGuiBuild: the last step of a load, the making of the product and
// the dialog from a read table, run as the work of a hand-over
// (NUVQtHandOver): on its worker thread, while the platform's objects are
// the worker's. What it makes is then the GUI thread's, once the hand-over
// has returned.
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "NUVLinksProgress.h"

class NUVLinksBrowserDialog;
class NUVLinksProduct;
class NUVLinksTable;

// A product, its dialog and the table that they were made of.
struct NUVLinksGuiBuilt {
  NUVLinksGuiBuilt() = default;
  NUVLinksGuiBuilt(const NUVLinksGuiBuilt&) = delete;
  NUVLinksGuiBuilt& operator=(const NUVLinksGuiBuilt&) = delete;
  // Releases what it still holds (see Release), on the thread that holds
  // the platform's objects then.
  ~NUVLinksGuiBuilt();

  // The dialog, then the product, then the table go, and the memory that
  // they freed goes back to the system.
  void Release();

  std::shared_ptr<NUVLinksTable> Table;
  std::unique_ptr<NUVLinksProduct> Product;
  NUVLinksBrowserDialog* Dialog = nullptr;  // one reference
};

// On the worker: makes ioBuilt's product and dialog of ioBuilt.Table (the
// combos' choices are made after the first paint, see the window).
// iReport hears the steps. Once iCancelled is set, nothing more is
// made, and what was made goes (the memory back to the system). The table
// keeps its rows (the window lets them go after the first paint).
void NUVLinksGuiBuild(NUVLinksGuiBuilt& ioBuilt, const std::string& iSourceName,
                      const std::atomic<bool>& iCancelled, NUVLinksProgress::Listener iReport);

// Gives the memory freed back to the system (the allocator keeps it otherwise).
void NUVLinksGuiGiveBack();
// Bounds what the allocator keeps of the memory freed (a program that shows
// the window calls it first, before any thread starts): the blocks of 4 MB
// and more are the system's own, and an arena keeps at most 8 MB at its top.
void NUVLinksGuiBoundMemory();
