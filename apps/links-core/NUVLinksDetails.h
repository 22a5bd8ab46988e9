// NUVLinksDetails: the details pane of the links browser: the selected link,
// what the editor highlights for it, the external-link adapter's view of it,
// and the property editors of the Desk root, each asked of the object model
// as a host asks them.
#pragma once

#include <string>
#include <vector>

class NUVLinksBrowserDialog;

class NUVLinksDetails {
 public:
  // The pane's lines (UTF-8, without line breaks) for the state of iDialog
  // (borrowed).
  static std::vector<std::string> Describe(const NUVLinksBrowserDialog& iDialog);

  // Each part on its own.
  static std::string DescribeLink(const NUVLinksBrowserDialog& iDialog);
  static std::string DescribeEditor(const NUVLinksBrowserDialog& iDialog);
  static std::string DescribeAdapter(const NUVLinksBrowserDialog& iDialog);
  static std::string DescribeDeskRoot(const NUVLinksBrowserDialog& iDialog);

  // The message catalog whose "Details.*" texts the pane's sentences come
  // from, in the user's language (a front end that speaks it sets one); null,
  // as at first: the sentences in English. iCatalog is borrowed for good (a
  // literal). On the dialogs' thread.
  static void SetCatalog(const char* iCatalog) noexcept;
};
