// NUVFecListTest: the fixture of the list tests: a dialog, a three-column
// multi-list in it, lines made on demand, and readers of the rows as text.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "NUVBaseUnknown_var.h"
#include "NUVDialog.h"
#include "NUVFecMultiList.h"
#include "NUVFecTestLine.h"
#include "NUVListValNUVUnicodeString.h"

class NUVFecListTest : public ::testing::Test {
 protected:
  NUVFecListTest() : _List(&_Dialog, "Links", 0) { SetColumns(3); }

  // Gives the list iCount columns titled "C1", "C2", ...
  void SetColumns(int iCount) {
    std::vector<NUVUnicodeString> titles;
    for (int c = 1; c <= iCount; ++c) titles.emplace_back(("C" + std::to_string(c)).c_str());
    _List.SetColumnTitles(iCount, titles.data());
  }

  // A new line with these texts. Borrowed: the fixture holds one reference
  // until the end of the test.
  NUVFecTestLine* MakeLine(std::initializer_list<const char*> iTexts) {
    NUVFecTestLine* line = new NUVFecTestLine(iTexts);
    _Held.emplace_back(line);
    line->Release();
    return line;
  }
  // MakeLine, then AddLine.
  NUVFecTestLine* AddLine(std::initializer_list<const char*> iTexts) {
    NUVFecTestLine* line = MakeLine(iTexts);
    _List.AddLine(line);
    return line;
  }

  static std::string UTF8(const NUVUnicodeString& iText) { return iText.ConvertToUTF8(); }

  // Each row of a list, its cells joined by '|'.
  static std::vector<std::string> RowsOf(const NUVDlgMultiList& iList) {
    std::vector<std::string> rows;
    for (int r = 0; r < iList.GetLineCount(); ++r) {
      std::string row;
      for (int c = 0; c < iList.GetColumnCount(); ++c) {
        if (c > 0) row += '|';
        row += UTF8(iList.GetColumnItem(c, r));
      }
      rows.push_back(row);
    }
    return rows;
  }
  std::vector<std::string> Rows() const { return RowsOf(_List); }

  // The texts of list column iColumn (from 1), from the top row down.
  std::vector<std::string> Column(int iColumn) const {
    std::vector<std::string> texts;
    for (int r = 0; r < _List.GetLineCount(); ++r) {
      texts.push_back(UTF8(_List.GetColumnItem(iColumn - 1, r)));
    }
    return texts;
  }

  static std::vector<std::string> Texts(const NUVListValNUVUnicodeString& iList) {
    std::vector<std::string> texts;
    for (int k = 1; k <= iList.Size(); ++k) texts.push_back(UTF8(iList[k]));
    return texts;
  }

  // No sort runs: the class-wide state of the sort step is 0 and null.
  static void ExpectNoSortRunning() {
    EXPECT_EQ(0, NUVFecMultiList::_CurrentOrder);
    EXPECT_TRUE(!NUVFecMultiList::_CurrentPriority);
  }

  void ResetCalls() {
    for (const NUVBaseUnknown_var& held : _Held) {
      static_cast<NUVFecTestLine*>(held.Get())->ResetCalls();
    }
  }

  NUVDialog _Dialog{nullptr, "LinksDialog"};
  NUVFecMultiList _List;
  std::vector<NUVBaseUnknown_var> _Held;  // one reference per line made
};
