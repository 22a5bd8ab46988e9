// The desktop window's table features: copy and export, Find, clearing the
// filters, the notice of an empty list, the columns menu, reload keeping the
// view, a file changed on disk, the settings and the recent files, and the
// polish of loading.
#include <QAbstractButton>
#include <QClipboard>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QSet>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

#include "NUVFecCombo.h"
#include "NUVFecMultiList.h"
#include "NUVLinksBrowserDialog.h"
#include "NUVLinksDetails.h"
#include "NUVLinksGuiCellDelegate.h"
#include "NUVLinksGuiEmptyNotice.h"
#include "NUVLinksGuiExport.h"
#include "NUVLinksGuiSearch.h"
#include "NUVLinksGuiSettings.h"
#include "NUVLinksGuiText.h"
#include "NUVLinksGuiWindow.h"
#include "NUVLinksOptions.h"
#include "NUVLinksProduct.h"
#include "NUVQtComboBox.h"
#include "NUVQtHandOver.h"
#include "NUVQtMultiListModel.h"
#include "NUVQtMultiListView.h"
#include "NUVQtText.h"

using NUVLinksGuiText::Get;

namespace {

// A search starts once the typing pauses this long.
constexpr int kSearchDelayMilliseconds = 250;

// A shown row's texts, as a key that finds it again after a reload.
QString RowKey(const NUVDlgMultiList& iList, int iRow) {
  QString key;
  for (int c = 0; c < iList.GetColumnCount(); ++c) {
    if (c > 0) key += QLatin1Char('\t');
    key += NUVQtToQString(iList.GetColumnItem(c, iRow));
  }
  return key;
}

// The keys (RowKey) of the rows selected in iList.
QStringList SelectedKeys(const NUVFecMultiList& iList) {
  std::vector<int> rows(static_cast<std::size_t>(iList.GetSelectCount()));
  if (!rows.empty()) iList.GetSelect(rows.data(), static_cast<int>(rows.size()));
  QStringList keys;
  keys.reserve(static_cast<qsizetype>(rows.size()));
  for (int row : rows) keys << RowKey(iList, row);
  return keys;
}

// Selects, as a person would, the rows of iList whose keys (RowKey) are
// among iKeys. It reads every row: for a long list, the hand-over's worker
// runs it.
void SelectRowsOf(NUVFecMultiList& iList, const QStringList& iKeys) {
  const int last = iList.GetColumnCount() - 1;
  if (iKeys.isEmpty() || last < 0) return;
  const QSet<QString> wanted(iKeys.begin(), iKeys.end());
  // A first look at the last cell of each row, by its hash (a cell holds no
  // tab): the whole key is made only for the rows that may be a selected
  // link's, a few among a million.
  QSet<std::size_t> lastCells;
  for (const QString& key : wanted) {
    lastCells.insert(qHash(QStringView(key).mid(key.lastIndexOf(QLatin1Char('\t')) + 1)));
  }
  std::vector<int> rows;
  for (int row = 0; row < iList.GetLineCount(); ++row) {
    const NUVUnicodeString cell = iList.GetColumnItem(last, row);
    if (!lastCells.contains(qHash(QStringView(cell.Data(), cell.GetLengthInChar())))) continue;
    if (wanted.contains(RowKey(iList, row))) rows.push_back(row);
  }
  if (!rows.empty()) iList.UserSelectRows(rows);
}

}  // namespace

void NUVLinksGuiWindow::MakeFeatures() {
  // Above the list: the bar that offers to reload a changed file, then Find.
  _ReloadBar = new QWidget(_ListArea);
  auto* reloadLayout = new QHBoxLayout(_ReloadBar);
  reloadLayout->setContentsMargins(6, 3, 6, 3);
  auto* changed = new QLabel(Get("Reload.Changed", "The file changed on disk."), _ReloadBar);
  auto* reload = new QPushButton(Get("Reload.Button", "&Reload"), _ReloadBar);
  reload->setObjectName(QStringLiteral("reloadButton"));
  auto* dismiss = new QPushButton(Get("Reload.Dismiss", "&Dismiss"), _ReloadBar);
  reloadLayout->addWidget(changed, 1);
  reloadLayout->addWidget(reload);
  reloadLayout->addWidget(dismiss);
  _ReloadBar->setAutoFillBackground(true);
  _ReloadBar->setBackgroundRole(QPalette::ToolTipBase);
  _ReloadBar->hide();
  connect(reload, &QPushButton::clicked, this, [this] {
    _ReloadBar->hide();
    Reload();
  });
  connect(dismiss, &QPushButton::clicked, _ReloadBar, &QWidget::hide);
  _ListLayout->addWidget(_ReloadBar);

  _SearchBar = new QWidget(_ListArea);
  auto* searchLayout = new QHBoxLayout(_SearchBar);
  searchLayout->setContentsMargins(4, 3, 4, 3);
  auto* label = new QLabel(Get("Find.Label", "F&ind:"), _SearchBar);
  _SearchField = new QLineEdit(_SearchBar);
  _SearchField->setPlaceholderText(
      Get("Find.Placeholder", "Text in any column, in any case (Ctrl+F)"));
  _SearchField->setClearButtonEnabled(true);
  _SearchField->setAccessibleName(Get("Find.Accessible", "Find in the links"));
  label->setBuddy(_SearchField);
  searchLayout->addWidget(label);
  searchLayout->addWidget(_SearchField, 1);
  _ListLayout->addWidget(_SearchBar);

  _Search = new NUVLinksGuiSearch(this);
  connect(_Search, &NUVLinksGuiSearch::Finished, this, &NUVLinksGuiWindow::OnSearchFinished);
  auto* typing = new QTimer(this);
  typing->setSingleShot(true);
  typing->setInterval(kSearchDelayMilliseconds);
  connect(_SearchField, &QLineEdit::textChanged, typing, qOverload<>(&QTimer::start));
  connect(typing, &QTimer::timeout, this, &NUVLinksGuiWindow::ApplySearch);
  connect(_SearchField, &QLineEdit::returnPressed, this, [this, typing] {
    typing->stop();
    ApplySearch();
  });

  _Watcher = new QFileSystemWatcher(this);
  connect(_Watcher, &QFileSystemWatcher::fileChanged, this, &NUVLinksGuiWindow::OnFileChanged);

  NUVLinksGuiText::ReadAhead();
  _Status->setAccessibleName(Get("Status.Accessible", "Status"));
  // The panes' sentences in the window's language.
  NUVLinksDetails::SetCatalog("NUVLinksBrowserGui");
  NUVLinksGuiSettings::RestoreWindow(*this, {_Splitter, _Panes});
  _HeaderState = NUVLinksGuiSettings::GetHeaderState();
  _HiddenColumns = NUVLinksGuiSettings::GetHiddenColumns();
}

void NUVLinksGuiWindow::ShowFeatures() {
  NUVFecMultiList& list = _Dialog->GetList();
  _View->setItemDelegate(new NUVLinksGuiCellDelegate(NUVLinksTable::Status - 1, _View));
  _View->setAccessibleName(Get("List.Accessible", "Links"));
  _View->installEventFilter(this);
  for (int c = 1; c <= NUVLinksBrowserDialog::kColumnCount; ++c) {
    _Boxes[static_cast<std::size_t>(c - 1)]->setAccessibleName(
        Get("Filter.Accessible", "Filter: /p1", {NUVQtToQString(_Dialog->GetTitleOf(c))}));
  }
  QWidget::setTabOrder(_SearchField, _Boxes.front());
  for (std::size_t c = 1; c < _Boxes.size(); ++c) QWidget::setTabOrder(_Boxes[c - 1], _Boxes[c]);
  QWidget::setTabOrder(_Boxes.back(), _View);

  QHeaderView* header = _View->header();
  header->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(header, &QHeaderView::customContextMenuRequested, this, [this](const QPoint& iAt) {
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    FillColumnsMenu(menu);
    menu->popup(_View->header()->mapToGlobal(iAt));
  });
  header->setSectionsMovable(true);

  _EmptyNotice = new NUVLinksGuiEmptyNotice(_View->viewport());
  connect(_EmptyNotice, &NUVLinksGuiEmptyNotice::ClearRequested, this,
          &NUVLinksGuiWindow::ClearAllFilters);

  // The order and widths of the columns: those of the view before (or of the
  // last run); then the list's own hidden columns and the person's.
  const bool reloading = _Pending.Valid && _Pending.Path == _Path;
  const QByteArray state = reloading ? _Pending.Header : _HeaderState;
  if (!state.isEmpty()) header->restoreState(state);
  if (reloading) _HiddenColumns = _Pending.Hidden;
  for (int column = 0; column < list.GetColumnCount(); ++column) {
    _View->setColumnHidden(column,
                           list.GetColumnVisibility(column) == NUVDlgMultiList::ColumnHidden ||
                               _HiddenColumns.contains(column));
  }
  const int sorted = list.GetSortIndicatorColumn();
  header->setSortIndicator(
      sorted, list.GetSortIndicatorDirection() < 0 ? Qt::DescendingOrder : Qt::AscendingOrder);

  _ReloadBar->hide();
  if (!_Watcher->files().isEmpty()) _Watcher->removePaths(_Watcher->files());
  _Watcher->addPath(_Path);
  NUVLinksGuiSettings::AddRecentFile(_Path);

  _SearchShown.clear();  // the new dialog shows every link
  _ListHoldsAll = true;
  if (reloading) {
    const ViewState pending = _Pending;
    _Pending = ViewState();
    RestoreViewState(pending);
  } else {
    _Pending = ViewState();
    _PendingSelection.clear();
    const QSignalBlocker blocker(_SearchField);
    _SearchField->clear();
  }
}

// --- copy and export ---

void NUVLinksGuiWindow::CopySelection() {
  if (!_Dialog || _HandOver->IsBusy()) return;
  const NUVListValNUVBaseUnknown_var lines = _Dialog->GetList().GetSelectedLines();
  if (lines.Size() == 0) return;
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  QGuiApplication::clipboard()->setText(NUVLinksGuiExport::TabSeparated(*_Dialog, lines));
  QGuiApplication::restoreOverrideCursor();
}

bool NUVLinksGuiWindow::ExportShown(const QString& iPath, QString* oError) {
  if (!_Dialog || _HandOver->IsBusy()) {
    if (oError) *oError = Get("Export.Nothing", "No links are shown.");
    return false;
  }
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  const NUVListValNUVBaseUnknown_var lines = NUVLinksGuiExport::ShownLines(_Dialog->GetList());
  const bool written =
      NUVLinksGuiExport::Write(iPath, NUVLinksGuiExport::LinksFile(*_Dialog, lines), oError);
  QGuiApplication::restoreOverrideCursor();
  return written;
}

bool NUVLinksGuiWindow::StartExport(const QString& iPath) {
  if (!_Dialog || _Exporting || _HandOver->IsBusy()) return false;
  _Exporting = true;
  // The shown links as they are now; the job holds them until it ends.
  auto* job = new NUVLinksGuiExportJob(iPath, NUVLinksGuiExport::LinksFileHeader(*_Dialog),
                                       NUVLinksGuiExport::ShownLines(_Dialog->GetList()), this);
  const int count = _Dialog->GetShownCount();
  connect(job, &NUVLinksGuiExportJob::Finished, this,
          [this, iPath, count](bool iWritten, const QString& iError) {
            _Exporting = false;
            if (iWritten) {
              statusBar()->showMessage(
                  Get("Export.Done", "/p1 links written to /p2",
                      {NUVLinksGuiText::Number(count), QFileInfo(iPath).fileName()}),
                  5000);
            } else {
              auto* box = new QMessageBox(
                  QMessageBox::Warning, Get("Window.Title", "Links browser"),
                  Get("Export.Refused", "The links cannot be exported."), QMessageBox::Ok, this);
              box->button(QMessageBox::Ok)->setText(Get("Button.OK", "OK"));
              box->setTextFormat(Qt::PlainText);
              box->setInformativeText(iError);
              box->setAttribute(Qt::WA_DeleteOnClose);
              box->open();
            }
            emit ExportEnded(iWritten, iError);
          });
  job->Start();
  return true;
}

void NUVLinksGuiWindow::ChooseExportFile() {
  if (!_Dialog) return;
  const QString folder = QFileInfo(_Path).absolutePath();
  const QString path =
      QFileDialog::getSaveFileName(this, Get("Export.Title", "Export the shown links"),
                                   folder + QStringLiteral("/links-export.csv"),
                                   Get("Open.Types", "Links files (*.csv);;All files (*)"));
  if (!path.isEmpty()) StartExport(path);
}

// --- find ---

bool NUVLinksGuiWindow::IsSearching() const {
  return _Search && _Search->IsRunning();
}

void NUVLinksGuiWindow::SetSearch(const QString& iText) {
  {
    const QSignalBlocker blocker(_SearchField);
    _SearchField->setText(iText);
  }
  ApplySearch();
}

void NUVLinksGuiWindow::ApplySearch() {
  if (!_Dialog || !_Product || _HandOver->IsBusy()) return;
  const QString text = _SearchField->text().trimmed();
  if (text.isEmpty()) {
    _Search->Cancel();
    _SearchShown.clear();
    ShowFound(nullptr, [this] {
      RestoreSelection();
      Refresh();
      emit SearchApplied();
    });
    return;
  }
  if (text == _SearchShown && !IsSearching()) return;
  _Search->Start(&_Product->GetLines(), text);
  ScheduleRefresh();
}

void NUVLinksGuiWindow::OnSearchFinished() {
  if (!_Dialog) return;
  _SearchShown = _SearchField->text().trimmed();
  ShowFound(std::make_shared<NUVListValNUVBaseUnknown_var>(_Search->TakeFound()), [this] {
    RestoreSelection();
    Refresh();
    emit SearchApplied();
  });
}

void NUVLinksGuiWindow::ShowFound(const std::shared_ptr<NUVListValNUVBaseUnknown_var>& iFound,
                                  const std::function<void()>& iThen) {
  // A search that keeps every link, after one that did or none, leaves the
  // list as it is: a million links are not refreshed for nothing.
  const NUVListValNUVBaseUnknown_var& every = _Product->GetLines();
  const bool all = !iFound || iFound->Size() == every.Size();
  if (all && _ListHoldsAll) {
    if (iThen) iThen();
    return;
  }
  _ListHoldsAll = all;
  // The list refreshes as after a pick: for a long list, on the hand-over's
  // worker, which the found lines go to and come back from with the rest.
  // Only the completion, here, holds the found lines: they are let go here.
  NUVLinksBrowserDialog* dialog = _Dialog;
  const NUVListValNUVBaseUnknown_var* lines = all ? &every : iFound.get();
  auto show = [dialog, lines] { dialog->ShowOnly(*lines); };
  auto then = [this, iFound, iThen] {
    if (_View) _View->GetModel()->Sync();
    if (iThen) iThen();
  };
  if (_OffThread) {
    _HandOver->Run(this, Get("Busy.Searching", "Showing the links found"), show, then);
    return;
  }
  show();
  then();
}

void NUVLinksGuiWindow::ClearAllFilters() {
  if (!_Dialog || _HandOver->IsBusy()) return;
  {
    const QSignalBlocker blocker(_SearchField);
    _SearchField->clear();
  }
  _Search->Cancel();
  _SearchShown.clear();
  ShowFound(nullptr, [this] { ClearComboFilters(); });
}

void NUVLinksGuiWindow::ClearComboFilters() {
  if (!_Dialog || _HandOver->IsBusy()) return;
  // Every combo back to All, as picks: for a long list, on the worker.
  NUVLinksBrowserDialog* dialog = _Dialog;
  auto clear = [dialog] {
    for (int c = 1; c <= NUVLinksBrowserDialog::kColumnCount; ++c) {
      // The list's filter: asking it makes no combo's choices.
      if (dialog->GetList().GetColumnFilter(c).IsNull()) continue;
      const int all = dialog->FindChoice(c, NUVUnicodeString());
      if (all >= 0) dialog->PickFilterRow(c, all);
    }
  };
  auto then = [this] {
    if (_View) _View->GetModel()->Sync();
    Refresh();
  };
  if (_OffThread) {
    _HandOver->Run(this, Get("Busy.Clearing", "Clearing the filters"), clear, then);
    return;
  }
  clear();
  then();
}

// --- columns ---

QList<int> NUVLinksGuiWindow::HiddenByPerson() const {
  return _HiddenColumns;
}

void NUVLinksGuiWindow::FillColumnsMenu(QMenu* ioMenu) {
  ioMenu->clear();
  if (!_Dialog || !_View || _HandOver->IsBusy()) {
    ioMenu->addAction(Get("Columns.None", "No list is shown"))->setEnabled(false);
    return;
  }
  const NUVFecMultiList& list = _Dialog->GetList();
  int shown = 0;
  for (int column = 0; column < list.GetColumnCount(); ++column) {
    if (!_View->isColumnHidden(column)) ++shown;
  }
  for (int column = 0; column < list.GetColumnCount(); ++column) {
    QAction* action = ioMenu->addAction(NUVQtToQString(_Dialog->GetTitleOf(column + 1)));
    action->setCheckable(true);
    action->setChecked(!_View->isColumnHidden(column));
    // A column without values stays hidden; the last shown one stays shown.
    const bool empty = list.GetColumnVisibility(column) == NUVDlgMultiList::ColumnHidden;
    action->setEnabled(!empty && !(action->isChecked() && shown == 1));
    connect(action, &QAction::toggled, this, [this, column](bool iShown) {
      if (!_View) return;
      _View->setColumnHidden(column, !iShown);
      _HiddenColumns.removeAll(column);
      if (!iShown) _HiddenColumns << column;
    });
  }
}

// --- reload ---

void NUVLinksGuiWindow::Reload() {
  // The view is read for what the reload keeps: not while it is the worker's.
  if (_NativePath.empty() || _HandOver->IsBusy()) return;
  // The view as it is now comes back once the file is shown again. A long
  // list's selected links are read on the worker (a million may be).
  _Pending = TakeViewState();
  if (!_OffThread || !_Pending.Valid || _Dialog->GetList().GetSelectCount() == 0) {
    OpenNative(_NativePath);
    return;
  }
  auto keys = std::make_shared<QStringList>();
  const NUVFecMultiList* list = &_Dialog->GetList();
  _HandOver->Run(
      this, Get("Busy.Keeping", "Keeping the view"), [list, keys] { *keys = SelectedKeys(*list); },
      [this, keys, serial = _LoadSerial] {
        if (serial != _LoadSerial) return;  // another file is being opened
        _Pending.Selected = *keys;
        OpenNative(_NativePath);
      });
}

NUVLinksGuiWindow::ViewState NUVLinksGuiWindow::TakeViewState() const {
  ViewState state;
  if (!_Dialog || !_View) return state;
  state.Valid = true;
  state.Path = _Path;
  for (int c = 1; c <= NUVLinksBrowserDialog::kColumnCount; ++c) {
    state.Picked.push_back(NUVQtToQString(_Dialog->GetList().GetColumnFilter(c)));
  }
  state.Ordering = _Dialog->GetOrderingColumn();
  state.Header = _View->header()->saveState();
  state.Hidden = _HiddenColumns;
  // A long list's selection is taken on the worker (see Reload).
  if (!_OffThread) state.Selected = SelectedKeys(_Dialog->GetList());
  return state;
}

void NUVLinksGuiWindow::RestoreViewState(const ViewState& iState) {
  // The filters whose values the file still has, and the order (a click on
  // its column, and a second one for the other way): for a long list, on
  // the hand-over's worker.
  NUVLinksBrowserDialog* dialog = _Dialog;
  auto restore = [dialog, picks = iState.Picked, ordering = iState.Ordering] {
    for (int c = 1; c <= NUVLinksBrowserDialog::kColumnCount; ++c) {
      const QString& picked = picks[static_cast<std::size_t>(c - 1)];
      if (picked.isEmpty()) continue;
      const int row = dialog->FindChoice(c, NUVQtFromQString(picked));
      if (row >= 0) dialog->PickFilterRow(c, row);
    }
    if (ordering != 0 && ordering != dialog->GetOrderingColumn()) {
      dialog->ActivateHeader(std::abs(ordering));
      if (dialog->GetOrderingColumn() != ordering) dialog->ActivateHeader(std::abs(ordering));
    }
  };
  // The selection, at once (in the same work) or once the search shows its
  // links.
  const bool searching = !_SearchField->text().trimmed().isEmpty();
  _PendingSelection = searching ? iState.Selected : QStringList();
  const QStringList selected = searching ? QStringList() : iState.Selected;
  auto restoreAndSelect = [restore, dialog, selected] {
    restore();
    SelectRowsOf(dialog->GetList(), selected);
  };
  auto then = [this, searching] {
    if (searching) {
      ApplySearch();
    } else {
      ScheduleRefresh();
    }
  };
  if (_OffThread) {
    _HandOver->Run(this, Get("Busy.Restoring", "Restoring the view"), restoreAndSelect, then);
    return;
  }
  restoreAndSelect();
  then();
}

void NUVLinksGuiWindow::RestoreSelection() {
  if (_PendingSelection.isEmpty() || !_Dialog) return;
  QStringList keys;
  keys.swap(_PendingSelection);
  NUVFecMultiList* list = &_Dialog->GetList();
  if (!_OffThread) {
    SelectRowsOf(*list, keys);
    ScheduleRefresh();
    return;
  }
  // Every row is read: a long list's on the worker, never here.
  _HandOver->Run(
      this, Get("Busy.Selecting", "Selecting the links again"),
      [list, keys] { SelectRowsOf(*list, keys); }, [this] { ScheduleRefresh(); });
}

void NUVLinksGuiWindow::OnFileChanged(const QString& iPath) {
  if (iPath != _Path) return;
  // A file replaced by another (as editors save) is watched no more.
  if (!_Watcher->files().contains(iPath) && QFileInfo::exists(iPath)) _Watcher->addPath(iPath);
  _ReloadBar->show();
}

// --- settings ---

void NUVLinksGuiWindow::SaveSettings() {
  NUVLinksGuiSettings::SaveWindow(*this, {_Splitter, _Panes});
  if (_View) NUVLinksGuiSettings::SaveHeader(*_View->header(), _HiddenColumns);
}

void NUVLinksGuiWindow::FillRecentMenu() {
  _RecentMenu->clear();
  const QStringList files = NUVLinksGuiSettings::GetRecentFiles();
  if (files.isEmpty()) {
    _RecentMenu->addAction(Get("Recent.None", "No recent files"))->setEnabled(false);
    return;
  }
  int number = 1;
  for (const QString& path : files) {
    // The first nine get a digit that the keyboard reaches.
    const QString text = number <= 9 ? QStringLiteral("&%1 %2").arg(number).arg(path) : path;
    ++number;
    QAction* action = _RecentMenu->addAction(text);
    action->setData(path);
    connect(action, &QAction::triggered, this, [this, path] { Open(path); });
  }
}

void NUVLinksGuiWindow::closeEvent(QCloseEvent* iEvent) {
  SaveSettings();
  // Closing during a load cancels it; the program ends without waiting for
  // the workers (see main).
  if (IsLoading()) OnCancelled();
  QMainWindow::closeEvent(iEvent);
}

bool NUVLinksGuiWindow::eventFilter(QObject* iObject, QEvent* iEvent) {
  // The progress dialog hidden by anything but the window (its cancel(),
  // Escape's reject) while a load runs: that load is cancelled, once the
  // dialog is done (cancel() sets its flag after it hides it).
  if (iObject == _Progress && iEvent->type() == QEvent::Hide && !iEvent->spontaneous() &&
      IsLoading()) {
    QTimer::singleShot(0, this, [this, serial = _LoadSerial] {
      if (serial == _LoadSerial && IsLoading() && !_Progress->isVisible()) OnCancelled();
    });
    return false;
  }
  // The list's own Ctrl+C copies one cell: the window's copies the rows.
  if (iObject == _View &&
      (iEvent->type() == QEvent::ShortcutOverride || iEvent->type() == QEvent::KeyPress)) {
    auto* key = static_cast<QKeyEvent*>(iEvent);
    if (key->matches(QKeySequence::Copy)) {
      if (iEvent->type() == QEvent::KeyPress) CopySelection();
      iEvent->accept();
      return true;
    }
  }
  return QMainWindow::eventFilter(iObject, iEvent);
}

// --- loading ---

void NUVLinksGuiWindow::FallBackToSample() {
  // Nothing shown (the first load was cancelled or refused): the sample.
  if (_Dialog || IsLoading() || _SampleTried) return;
  _SampleTried = true;
  Open(QString::fromStdString(NUVLinksOptions::SamplePath()));
}

QString NUVLinksGuiWindow::ProgressLabel(const QString& iStep, const QString& iName) const {
  struct Sentence {
    const char* Step;
    const char* Key;
    const char* Text;
  };
  static const Sentence kSentences[] = {
      {"reading", "Progress.Reading", "Reading /p1…"},
      {"checking the text", "Progress.Checking", "Checking the text of /p1…"},
      {"making the links", "Progress.Making", "Making the links of /p1…"},
      {"filling the list", "Progress.Filling", "Filling the list with the links of /p1…"},
      {"sorting", "Progress.Sorting", "Sorting the links of /p1…"},
  };
  for (const Sentence& sentence : kSentences) {
    if (iStep == QLatin1String(sentence.Step)) return Get(sentence.Key, sentence.Text, {iName});
  }
  return Get("Progress.Other", "/p1: /p2…", {iName, iStep});
}

void NUVLinksGuiWindow::CentreProgress() {
  if (!_Progress || !isVisible()) return;
  _Progress->adjustSize();
  QRect frame = _Progress->frameGeometry();
  frame.moveCenter(frameGeometry().center());
  _Progress->move(frame.topLeft());
}
