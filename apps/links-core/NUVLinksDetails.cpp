// The details pane: the link, the editor, the adapter and the Desk root.
#include "NUVLinksDetails.h"

#include "NUVFecExternalLink.h"
#include "NUVIExternalLink.h"
#include "NUVIRootProperties.h"
#include "NUVLinksBrowserDialog.h"
#include "NUVLinksDeskRoot.h"
#include "NUVLinksHostLink.h"
#include "NUVLinksLine.h"
#include "NUVLinksTable.h"

namespace {

// A cell's text, "-" for the empty text as the list shows it.
std::string Cell(const NUVLinksLine& iLine, int iColumn) {
  const NUVUnicodeString& text = iLine.GetText(iColumn);
  return text.IsNull() ? std::string("-") : text.ConvertToUTF8();
}

std::string Titled(const NUVLinksBrowserDialog& iDialog, const NUVLinksLine& iLine, int iColumn) {
  return iDialog.GetTitleOf(iColumn).ConvertToUTF8() + ": " + Cell(iLine, iColumn);
}

}  // namespace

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
  if (!line) return "No link selected.";
  std::string text = "Link in row " + std::to_string(iDialog.GetSelectedRow() + 1) + ": " +
                     Cell(*line, NUVLinksTable::PointingDocument) + " -> " +
                     Cell(*line, NUVLinksTable::PointedDocument);
  // The columns that the link fills, by their titles.
  for (int column : {NUVLinksTable::LinkType, NUVLinksTable::Status, NUVLinksTable::Element}) {
    if (!line->GetText(column).IsNull()) text += "; " + Titled(iDialog, *line, column);
  }
  return text;
}

std::string NUVLinksDetails::DescribeEditor(const NUVLinksBrowserDialog& iDialog) {
  const std::string path = iDialog.DescribeHighlight();
  if (!path.empty()) return "Highlighted in the editor: " + path;
  if (FAILED(iDialog.GetHighlightResult())) {
    return "Highlighted in the editor: nothing (the link names no element)";
  }
  return "Highlighted in the editor: nothing";
}

std::string NUVLinksDetails::DescribeAdapter(const NUVLinksBrowserDialog& iDialog) {
  NUVLinksLine* line = iDialog.GetSelectedLink();
  if (!line) return std::string();
  NUVLinksHostLink* link = new NUVLinksHostLink(line);
  if (!link) return "Model link: out of memory";
  // A link of the whole document names no element.
  const int docLink = line->GetText(NUVLinksTable::Element).IsNull() ? 1 : 0;
  NUVFecExternalLink* adapter = new NUVFecExternalLink(link, docLink);
  link->Release();  // the adapter holds its own reference
  if (!adapter) return "Model link: out of memory";

  std::string text = adapter->IsADocLink() ? "Model link (to the whole document): "
                                           : "Model link (to an element): ";
  {
    // The rest of the object model sees the adapter through NUVIExternalLink.
    NUVIExternalLink_var external(static_cast<const NUVBaseUnknown*>(adapter));
    _SEQUENCE_octet model;
    if (!external) {
      text += "none, the links module is not loaded";
    } else if (FAILED(external->GetModelLink(model))) {
      text += "none, the pointed document is unknown";
    } else {
      text.append(reinterpret_cast<const char*>(model.data()), model.length());
    }
  }
  adapter->Release();
  return text;
}

std::string NUVLinksDetails::DescribeDeskRoot(const NUVLinksBrowserDialog& iDialog) {
  std::string text = "Property editors of the Desk root:";
  NUVIRootProperties_var properties(static_cast<const NUVBaseUnknown*>(iDialog.GetDeskRoot()));
  const NUVListValNUVString names =
      properties ? properties->GetEditorNames() : NUVListValNUVString();
  if (names.Size() == 0) return text + " none";
  for (int i = 1; i <= names.Size(); ++i) text += (i > 1 ? ", " : " ") + names[i].Std();
  return text;
}
