// The details pane: the link, the editor, the adapter and the Desk root.
#include "NUVLinksDetails.h"

#include <initializer_list>

#include "NUVFecExternalLink.h"
#include "NUVIExternalLink.h"
#include "NUVIRootProperties.h"
#include "NUVLinksBrowserDialog.h"
#include "NUVLinksDeskRoot.h"
#include "NUVLinksHostLink.h"
#include "NUVLinksLine.h"
#include "NUVLinksTable.h"
#include "NUVMsgCatalog.h"

namespace {

const char* gCatalog = nullptr;  // see SetCatalog

// The sentence iKey of the catalog set, else iEnglish; /p1.. are iParams.
std::string Text(const char* iKey, const char* iEnglish,
                 std::initializer_list<std::string> iParams = {}) {
  // BuildMessage takes an array and a count, so the UTF-8 parameters are converted into a vector
  // that lives until the sentence is built; without parameters it gets a null pointer.
  std::vector<NUVUnicodeString> params;
  for (const std::string& param : iParams) params.emplace_back(std::string_view(param));
  const NUVUnicodeString* data = params.empty() ? nullptr : params.data();
  const int count = static_cast<int>(params.size());
  if (!gCatalog) {
    // No catalog is looked up: the English text, its placeholders replaced.
    return NUVMsgCatalog::BuildMessage("", iKey, data, count, iEnglish).ConvertToUTF8();
  }
  return NUVMsgCatalog::BuildMessage(gCatalog, iKey, data, count, iEnglish).ConvertToUTF8();
}

// A cell's text, "-" for the empty text as the list shows it.
std::string Cell(const NUVLinksLine& iLine, int iColumn) {
  const NUVUnicodeString& text = iLine.GetText(iColumn);
  return text.IsNull() ? std::string("-") : text.ConvertToUTF8();
}

std::string Titled(const NUVLinksBrowserDialog& iDialog, const NUVLinksLine& iLine, int iColumn) {
  return iDialog.GetTitleOf(iColumn).ConvertToUTF8() + ": " + Cell(iLine, iColumn);
}

}  // namespace

// The link and Desk root lines are there in every state; the editor and adapter lines come between
// them only with a selection, so the pane has two lines or four.
std::vector<std::string> NUVLinksDetails::Describe(const NUVLinksBrowserDialog& iDialog) {
  std::vector<std::string> lines;
  lines.push_back(DescribeLink(iDialog));
  if (iDialog.GetSelectedLink()) {
    lines.push_back(DescribeEditor(iDialog));
    lines.push_back(DescribeAdapter(iDialog));
  }
  lines.push_back(DescribeDeskRoot(iDialog));
  return lines;
}

std::string NUVLinksDetails::DescribeLink(const NUVLinksBrowserDialog& iDialog) {
  const NUVLinksLine* line = iDialog.GetSelectedLink();
  if (!line) return Text("Details.NoLink", "No link selected.");
  // A selected row of 0 is told as "row 1". Both document cells go through Cell, so an empty one
  // still shows, as "-".
  std::string text = Text(
      "Details.Link", "Link in row /p1: /p2 -> /p3",
      {std::to_string(iDialog.GetSelectedRow() + 1), Cell(*line, NUVLinksTable::PointingDocument),
       Cell(*line, NUVLinksTable::PointedDocument)});
  // The columns that the link fills, by their titles.
  for (int column : {NUVLinksTable::LinkType, NUVLinksTable::Status, NUVLinksTable::Element}) {
    // Unlike the two documents above, an empty cell here is left out with its title.
    if (!line->GetText(column).IsNull()) text += "; " + Titled(iDialog, *line, column);
  }
  return text;
}

std::string NUVLinksDetails::DescribeEditor(const NUVLinksBrowserDialog& iDialog) {
  // A path that is not empty decides on its own. Only without one is the result asked, to tell a
  // failure, told as a link that names no element, from a success that highlighted nothing.
  const std::string path = iDialog.DescribeHighlight();
  if (!path.empty()) return Text("Details.Highlighted", "Highlighted in the editor: /p1", {path});
  if (FAILED(iDialog.GetHighlightResult())) {
    return Text("Details.HighlightedNoElement",
                "Highlighted in the editor: nothing (the link names no element)");
  }
  return Text("Details.HighlightedNothing", "Highlighted in the editor: nothing");
}

std::string NUVLinksDetails::DescribeAdapter(const NUVLinksBrowserDialog& iDialog) {
  NUVLinksLine* line = iDialog.GetSelectedLink();
  // Describe calls this only with a selection; a direct call without one gets an empty string.
  if (!line) return std::string();
  // The objects are made for this one sentence: a host link around the line, then an adapter
  // around the host link. Each creation reference is released below, so nothing stays behind once
  // the text is built.
  NUVLinksHostLink* link = new NUVLinksHostLink(line);
  if (!link) return Text("Details.ModelLinkOutOfMemory", "Model link: out of memory");
  // A link of the whole document names no element.
  const int docLink = line->GetText(NUVLinksTable::Element).IsNull() ? 1 : 0;
  NUVFecExternalLink* adapter = new NUVFecExternalLink(link, docLink);
  link->Release();  // the adapter holds its own reference
  // The host link's creation reference is already given back here, so this return has nothing left
  // to release.
  if (!adapter) return Text("Details.ModelLinkOutOfMemory", "Model link: out of memory");

  std::string model;
  {
    // The rest of the object model sees the adapter through NUVIExternalLink.
    NUVIExternalLink_var external(static_cast<const NUVBaseUnknown*>(adapter));
    _SEQUENCE_octet bytes;
    // A null pointer means that nothing answered NUVIExternalLink for the adapter, which is told
    // apart from an interface that answers but has no model link to give.
    if (!external) {
      model = Text("Details.NoModule", "none, the links module is not loaded");
    } else if (FAILED(external->GetModelLink(bytes))) {
      model = Text("Details.UnknownDocument", "none, the pointed document is unknown");
    } else {
      // The octets are copied by their length, as they are not relied on to end with a null
      // character.
      model.assign(reinterpret_cast<const char*>(bytes.data()), bytes.length());
    }
  }
  // Read before the release below, which may destroy the adapter. The inner block has ended by
  // now, so the interface variable no longer refers to it.
  const bool document = adapter->IsADocLink() != 0;
  adapter->Release();
  return document
             ? Text("Details.ModelLinkDocument", "Model link (to the whole document): /p1", {model})
             : Text("Details.ModelLinkElement", "Model link (to an element): /p1", {model});
}

std::string NUVLinksDetails::DescribeDeskRoot(const NUVLinksBrowserDialog& iDialog) {
  // When the root does not answer the interface, the names stay an empty list, and the pane says
  // "none" just as for a root without editors.
  NUVIRootProperties_var properties(static_cast<const NUVBaseUnknown*>(iDialog.GetDeskRoot()));
  const NUVListValNUVString names =
      properties ? properties->GetEditorNames() : NUVListValNUVString();
  if (names.Size() == 0) {
    return Text("Details.NoPropertyEditors", "Property editors of the Desk root: none");
  }
  std::string list;
  // The list is indexed from 1, and the separator goes before each name but the first: names A and
  // B give "A, B".
  for (int i = 1; i <= names.Size(); ++i) list += (i > 1 ? ", " : "") + names[i].Std();
  return Text("Details.PropertyEditors", "Property editors of the Desk root: /p1", {list});
}

void NUVLinksDetails::SetCatalog(const char* iCatalog) noexcept {
  gCatalog = iCatalog;
}
