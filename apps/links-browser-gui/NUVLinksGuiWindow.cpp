// The desktop links browser's window.
#include "NUVLinksGuiWindow.h"

#include <filesystem>
#include <string>
#include <system_error>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

#include "NUVFecCombo.h"
#include "NUVFecMultiList.h"
#include "NUVLinksBrowserDialog.h"
#include "NUVLinksDetails.h"
#include "NUVLinksGuiBuild.h"
#include "NUVLinksGuiEmptyNotice.h"
#include "NUVLinksGuiFilterBar.h"
#include "NUVLinksGuiLoad.h"
#include "NUVLinksGuiPaths.h"
#include "NUVLinksGuiSearch.h"
#include "NUVLinksGuiText.h"
#include "NUVLinksProduct.h"
#include "NUVLinksProgress.h"
#include "NUVLinksTable.h"
#include "NUVQtComboBox.h"
#include "NUVQtComboModel.h"
#include "NUVQtHandOver.h"
#include "NUVQtMultiListModel.h"
#include "NUVQtMultiListView.h"
#include "NUVQtText.h"

namespace {

using NUVLinksGuiText::Get;

// A file dropped is taken as File > Open takes it, by its content, whatever
// its name: the one local file of the drop, its name as the system gives it
// (UTF-8 or not); empty for anything else.
std::string LocalFile(const QMimeData* iData) {
  if (!iData || !iData->hasUrls() || iData->urls().size() != 1) return std::string();
  return NUVLinksGuiPaths::NativeOf(iData->urls().front());
}

// A message box whose texts show as written: a file's text (its first row,
// its name) is never taken for HTML.
void SetPlainText(QMessageBox& ioBox) {
  ioBox.setTextFormat(Qt::PlainText);
  for (QLabel* label : ioBox.findChildren<QLabel*>()) label->setTextFormat(Qt::PlainText);
}

QString Lines(const std::vector<std::string>& iLines) {
  QString text;
  for (const std::string& line : iLines) {
    if (line.empty()) continue;
    if (!text.isEmpty()) text += QLatin1Char('\n');
    text += QString::fromStdString(line);
  }
  return text;
}

}  // namespace

NUVLinksGuiWindow::NUVLinksGuiWindow(QWidget* iParent)
    : QMainWindow(iParent), _Load(new NUVLinksGuiLoad(this)), _HandOver(NUVQtHandOver::Instance()) {
  setWindowTitle(Get("Window.Title", "Links browser"));
  setAcceptDrops(true);
  MakeMenus();

  auto* splitter = new QSplitter(Qt::Vertical, this);
  _Splitter = splitter;
  _ListArea = new QWidget(splitter);
  _ListLayout = new QVBoxLayout(_ListArea);
  _ListLayout->setContentsMargins(0, 0, 0, 0);
  _ListLayout->setSpacing(0);
  auto* panes = new QSplitter(Qt::Horizontal, splitter);
  _Panes = panes;
  _Details = new QPlainTextEdit(panes);
  _Details->setReadOnly(true);
  _Details->setPlaceholderText(Get("Pane.Details", "Details"));
  _Highlight = new QPlainTextEdit(panes);
  _Highlight->setReadOnly(true);
  _Highlight->setPlaceholderText(Get("Pane.Highlight", "Highlighted in the editor"));
  splitter->setStretchFactor(0, 4);
  splitter->setStretchFactor(1, 1);
  splitter->setSizes({460, 140});
  setCentralWidget(splitter);

  _Status = new QLabel(this);
  _Status->setTextFormat(Qt::PlainText);  // it quotes the filters' values
  statusBar()->addWidget(_Status, 1);

  connect(_Load, &NUVLinksGuiLoad::Progress, this, &NUVLinksGuiWindow::OnProgress);
  connect(_Load, &NUVLinksGuiLoad::Finished, this, &NUVLinksGuiWindow::OnLoaded);
  connect(_HandOver, &NUVQtHandOver::BusyChanged, this, &NUVLinksGuiWindow::OnBusyChanged);
  resize(1000, 640);
  MakeFeatures();
}

NUVLinksGuiWindow::~NUVLinksGuiWindow() {
  // The work running ends, the works waiting are dropped: the platform's
  // objects are this thread's again.
  if (_BuildCancelled) *_BuildCancelled = true;
  _HandOver->Abandon(this);
  SaveSettings();
  _Search->Cancel();  // it borrows the product's lines
  // The widgets that show the dialog go before it.
  delete _FilterBar;
  delete _View;
  if (_Dialog) _Dialog->Release();
  _Dialog = nullptr;
  _Product.reset();
}

void NUVLinksGuiWindow::MakeMenus() {
  // Every action has its menu entry, which the keyboard reaches (Alt and
  // the underlined letter), and most a shortcut too.
  auto add = [this](QMenu* iMenu, const char* iName, const QString& iText,
                    const QKeySequence& iShortcut, auto iSlot) {
    QAction* action = iMenu->addAction(iText, this, iSlot);
    action->setShortcut(iShortcut);
    action->setObjectName(QString::fromLatin1(iName));
    _Actions.emplace_back(QString::fromLatin1(iName), action);
    return action;
  };
  QMenu* file = menuBar()->addMenu(Get("Menu.File", "&File"));
  add(file, "open", Get("Menu.Open", "&Open…"), QKeySequence::Open, &NUVLinksGuiWindow::ChooseFile);
  _RecentMenu = file->addMenu(Get("Menu.OpenRecent", "Open &Recent"));
  connect(_RecentMenu, &QMenu::aboutToShow, this, &NUVLinksGuiWindow::FillRecentMenu);
  add(file, "reload", Get("Menu.Reload", "Re&load"), QKeySequence(Qt::Key_F5),
      &NUVLinksGuiWindow::Reload);
  add(file, "export", Get("Menu.Export", "&Export shown links…"),
      QKeySequence(Qt::CTRL | Qt::Key_E), &NUVLinksGuiWindow::ChooseExportFile);
  file->addSeparator();
  _Quit = add(file, "quit", Get("Menu.Quit", "&Quit"), QKeySequence(Qt::CTRL | Qt::Key_Q),
              &QWidget::close);
  QMenu* edit = menuBar()->addMenu(Get("Menu.Edit", "&Edit"));
  add(edit, "copy", Get("Menu.Copy", "&Copy"), QKeySequence::Copy,
      &NUVLinksGuiWindow::CopySelection);
  add(edit, "find", Get("Menu.Find", "&Find…"), QKeySequence::Find, [this] {
    _SearchField->setFocus(Qt::ShortcutFocusReason);
    _SearchField->selectAll();
  });
  add(edit, "clearFilters", Get("Menu.ClearFilters", "C&lear all filters"),
      QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L), &NUVLinksGuiWindow::ClearAllFilters);
  QMenu* view = menuBar()->addMenu(Get("Menu.View", "&View"));
  _ColumnsMenu = view->addMenu(Get("Menu.Columns", "&Columns"));
  connect(_ColumnsMenu, &QMenu::aboutToShow, this, [this] { FillColumnsMenu(_ColumnsMenu); });
}

QAction* NUVLinksGuiWindow::GetAction(const QString& iName) const {
  for (const auto& entry : _Actions) {
    if (entry.first == iName) return entry.second;
  }
  return nullptr;
}

NUVQtComboBox* NUVLinksGuiWindow::GetFilterBox(int iColumn) const {
  if (iColumn < 0 || iColumn >= static_cast<int>(_Boxes.size())) return nullptr;
  return _Boxes[static_cast<std::size_t>(iColumn)];
}

bool NUVLinksGuiWindow::IsLoading() const {
  return _Load->IsRunning() || !_Loading.isEmpty();
}

int NUVLinksGuiWindow::GetWorkerCount() const {
  return _Load->GetThreadCount();
}

// --- loading ---

void NUVLinksGuiWindow::ChooseFile() {
  const QString path = QFileDialog::getOpenFileName(
      this, Get("Open.Title", "Open a links file"), QFileInfo(_Path).absolutePath(),
      Get("Open.Types", "Links files (*.csv);;All files (*)"));
  if (!path.isEmpty()) Open(path);
}

void NUVLinksGuiWindow::SetMaxFileBytes(std::uint64_t iBytes) {
  _Load->SetMaxFileBytes(iBytes);
}

void NUVLinksGuiWindow::Open(const QString& iPath) {
  OpenNative(NUVLinksGuiPaths::NativeOf(iPath));
}

void NUVLinksGuiWindow::OpenNative(const std::string& iNative) {
  if (_BuildCancelled) *_BuildCancelled = true;  // the product of the load before
  const QString shown = NUVLinksGuiPaths::Shown(iNative);
  _Loading = shown;
  _NativeLoading = iNative;
  ++_LoadSerial;
  if (!_Progress) {
    _Progress = new QProgressDialog(this);
    auto* label = new QLabel(_Progress);
    label->setTextFormat(Qt::PlainText);  // it names the file
    _Progress->setLabel(label);
    _Progress->setWindowTitle(Get("Progress.Title", "Loading"));
    _Progress->setCancelButtonText(Get("Progress.Cancel", "Cancel"));
    _Progress->setWindowModality(Qt::WindowModal);
    _Progress->setAutoReset(false);
    _Progress->setAutoClose(false);
    _Progress->setRange(0, 100);
    // Every way of cancelling ends in OnCancelled: the Cancel button, Escape
    // (as a shortcut, or the dialog's own key handling that rejects it) and
    // closing the dialog send canceled() or hide it; cancel() only hides it
    // and sets wasCanceled(), also while it is not shown yet (see
    // CancelAsked).
    connect(_Progress, &QProgressDialog::canceled, this, &NUVLinksGuiWindow::OnCancelled);
    _Progress->installEventFilter(this);
    // Quitting is heard while the progress dialog holds the keyboard.
    _Progress->addAction(_Quit);
  }
  _Progress->reset();  // a cancel of the load it replaces is not this one's
  _ProgressStep = QStringLiteral("reading");
  _ProgressShown.invalidate();
  _Progress->setLabelText(ProgressLabel(_ProgressStep, QFileInfo(shown).fileName()));
  _Progress->setValue(0);
  CentreProgress();
  // A large file shows its progress at once, a small one only if it lasts.
  std::error_code code;
  const std::uintmax_t size = std::filesystem::file_size(iNative, code);
  _Progress->setMinimumDuration(!code && size >= (1 << 20) ? 0 : 400);
  if (_Progress->minimumDuration() == 0) _Progress->show();
  _Load->StartNative(iNative);
}

void NUVLinksGuiWindow::OnProgress(const QString& iStep, int iPercent) {
  if (!_Progress || _Loading.isEmpty() || CancelAsked()) return;
  ShowProgress(iStep, iPercent);
}

void NUVLinksGuiWindow::ShowProgress(const QString& iStep, int iPercent) {
  // A new step shows at once, its percents at most every few tens of
  // milliseconds: each one repaints the dialog (and handles the events, as
  // a modal progress dialog's setValue does), which the load's threads would
  // wait for on a busy machine.
  constexpr qint64 kProgressMilliseconds = 30;
  const bool newStep = iStep != _ProgressStep;
  if (!newStep && _ProgressShown.isValid() && _ProgressShown.elapsed() < kProgressMilliseconds)
    return;
  _ProgressShown.start();
  if (newStep) {
    _ProgressStep = iStep;
    _Progress->setLabelText(ProgressLabel(iStep, QFileInfo(_Loading).fileName()));
  }
  if (iPercent >= 0) _Progress->setValue(iPercent);
}

bool NUVLinksGuiWindow::CancelAsked() {
  // cancel() on a progress dialog not shown yet hides nothing: its flag is
  // read at each report of the load and at its end.
  if (!_Progress || !_Progress->wasCanceled() || !IsLoading()) return false;
  OnCancelled();
  return true;
}

void NUVLinksGuiWindow::OnCancelled() {
  if (!IsLoading()) return;  // heard once, however many ways it came
  _Load->Cancel();
  // A product being made is let go on the worker, as soon as the step
  // running ends; the product shown stays.
  if (_BuildCancelled) *_BuildCancelled = true;
  _Loading.clear();
  _Pending = ViewState();
  HideProgress();
  emit LoadEnded();
  FallBackToSample();
}

void NUVLinksGuiWindow::HideProgress() {
  if (!_Progress) return;
  _Progress->hide();
  // Also stops the timer that would show a small file's progress later.
  _Progress->reset();
}

void NUVLinksGuiWindow::OnLoaded(const QString& iPath, std::shared_ptr<NUVLinksTable> iTable,
                                 const QString& iError) {
  if (CancelAsked()) return;
  if (!iTable) {
    _Loading.clear();
    HideProgress();
    Refused(iError);
    return;
  }
  // The product and the dialog are made on the hand-over's worker: the
  // window answers meanwhile, and Cancel is heard at every step (what was
  // made is let go there, as soon as the step running ends).
  const QString name = QFileInfo(iPath).fileName();
  ShowProgress(QStringLiteral("making the links"), -1);
  auto built = std::make_shared<NUVLinksGuiBuilt>();
  built->Table = std::move(iTable);
  auto cancelled = std::make_shared<std::atomic<bool>>(false);
  _BuildCancelled = cancelled;
  _BuildStep.clear();
  // Runs on the worker: hands plain data over, at each new step and percent,
  // through a mailbox of its own (its mutex is the edge between the threads).
  auto mail = std::make_shared<BuildMail>();
  _BuildMail = mail;
  auto report = [this, cancelled, mail, step = std::string(), shown = -1](
                    const char* iStep, std::size_t iDone, std::size_t iTotal) mutable {
    const int percent = iTotal > 0 ? static_cast<int>(iDone * 100 / iTotal) : -1;
    if (*cancelled || (step == iStep && percent == shown)) return;
    step = iStep;
    shown = percent;
    bool post = false;
    {
      std::lock_guard<std::mutex> lock(mail->Mutex);
      post = mail->Reports.empty();
      mail->Reports.emplace_back(QString::fromUtf8(iStep), percent);
    }
    // Asked by name: Qt makes the queued call; the mailbox carries the data.
    if (post) QMetaObject::invokeMethod(this, "TakeBuildMail", Qt::QueuedConnection);
  };
  _HandOver->Run(
      this, Get("Busy.Making", "Making the links"),
      [built, cancelled, source = name.toStdString(), report] {
        NUVLinksGuiBuild(*built, source, *cancelled, report);
      },
      [this, built, cancelled, iPath] {
        if (!*cancelled) OnBuilt(iPath, built);
      });
}

void NUVLinksGuiWindow::TakeBuildMail() {
  const std::shared_ptr<BuildMail> mail = _BuildMail;
  if (!mail) return;
  std::vector<std::pair<QString, int>> reports;
  {
    std::lock_guard<std::mutex> lock(mail->Mutex);
    reports.swap(mail->Reports);
  }
  for (const auto& report : reports) {
    if (_BuildMail != mail || (_BuildCancelled && *_BuildCancelled)) return;
    OnBuildStep(report.first, report.second);
  }
}

void NUVLinksGuiWindow::OnBuildStep(const QString& iStep, int iPercent) {
  if (_Loading.isEmpty() || !_Progress || CancelAsked()) return;
  if (iStep != _BuildStep) {
    _BuildStep = iStep;
    emit LoadStep(iStep);
    if (_Loading.isEmpty()) return;  // cancelled by a receiver
  }
  ShowProgress(iStep, iPercent);
}

void NUVLinksGuiWindow::OnBuilt(const QString& iPath,
                                const std::shared_ptr<NUVLinksGuiBuilt>& iBuilt) {
  TakeBuildMail();            // the last steps first
  if (CancelAsked()) return;  // what was made goes with iBuilt
  _BuildCancelled.reset();
  _BuildMail.reset();
  _Loading.clear();
  HideProgress();
  if (!iBuilt->Dialog) {
    Refused(Get("Load.OutOfMemory", "/p1: out of memory while making the links", {iPath}));
    return;
  }
  Show(iPath, *iBuilt);
}

void NUVLinksGuiWindow::Refused(const QString& iMessage) {
  _Pending = ViewState();
  auto* box =
      new QMessageBox(QMessageBox::Warning, Get("Window.Title", "Links browser"),
                      Get("Load.Refused", "The file cannot be shown."), QMessageBox::Ok, this);
  box->button(QMessageBox::Ok)->setText(Get("Button.OK", "OK"));
  box->setInformativeText(iMessage);
  SetPlainText(*box);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->open();
  emit LoadEnded();
  FallBackToSample();
}

void NUVLinksGuiWindow::Show(const QString& iPath, NUVLinksGuiBuilt& ioBuilt) {
  // The widgets of the dialog shown before go first, then the dialog, on
  // the worker (a million links take a while to let go); the header's
  // state stays for the view that comes.
  _Search->Cancel();
  if (_View) _HeaderState = _View->header()->saveState();
  _EmptyNotice = nullptr;  // a child of the view's viewport
  delete _FilterBar;
  delete _View;
  _FilterBar = nullptr;
  _View = nullptr;
  _Boxes.clear();
  auto before = std::make_shared<NUVLinksGuiBuilt>();
  before->Dialog = _Dialog;
  before->Product = std::move(_Product);
  before->Table = std::move(_Table);
  _Dialog = ioBuilt.Dialog;
  _Product = std::move(ioBuilt.Product);
  _Table = std::move(ioBuilt.Table);
  ioBuilt.Dialog = nullptr;
  _Path = iPath;
  _NativePath = _NativeLoading;
  setWindowTitle(Get("Window.TitleOf", "/p1 - Links browser", {QFileInfo(iPath).fileName()}));
  if (!before->Dialog) {
    MakeWidgets();
    return;
  }
  _HandOver->Run(
      this, Get("Busy.Releasing", "Letting the last links go"), [before] { before->Release(); },
      [this] { MakeWidgets(); });
}

void NUVLinksGuiWindow::MakeWidgets() {
  const bool offThread = _Dialog->GetLinkCount() >= _OffThreadLinks;
  _OffThread = offThread;
  // A short list's combos get their choices now; a long list's show their
  // "All" row until the worker has made them, after the first paint.
  if (!offThread) {
    for (int c = 1; c <= NUVLinksBrowserDialog::kColumnCount; ++c) _Dialog->GetCombo(c);
    _Table->ClearRows();  // the lines hold their texts; the titles and widths stay
  }
  _View = new NUVQtMultiListView(&_Dialog->GetList(), _ListArea);
  _View->SetHandOver(_HandOver);
  _View->SetOffThread(offThread);
  std::vector<QWidget*> boxes;
  for (int c = 1; c <= NUVLinksBrowserDialog::kColumnCount; ++c) {
    auto* box = new NUVQtComboBox(&_Dialog->GetComboAsIs(c));
    box->setToolTip(NUVQtToQString(_Dialog->GetTitleOf(c)));
    box->SetHandOver(_HandOver);
    box->SetOffThread(offThread);
    _Boxes.push_back(box);
    boxes.push_back(box);
    connect(box, &QComboBox::activated, this, &NUVLinksGuiWindow::ScheduleRefresh);
  }
  _FilterBar = new NUVLinksGuiFilterBar(_View, boxes, _ListArea);
  _ListLayout->addWidget(_FilterBar);
  _ListLayout->addWidget(_View);
  _View->header()->resizeSection(0, 200);
  _View->header()->resizeSection(1, 200);
  connect(_View->GetModel(), &NUVQtMultiListModel::ContentShown, this,
          &NUVLinksGuiWindow::ScheduleRefresh);
  connect(_View->GetModel(), &NUVQtMultiListModel::SelectionChanged, this,
          &NUVLinksGuiWindow::ScheduleRefresh);
  connect(_View->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &NUVLinksGuiWindow::ScheduleRefresh);
  connect(_View->header(), &QHeaderView::sectionClicked, this, &NUVLinksGuiWindow::ScheduleRefresh);
  ShowFeatures();
  _ListLayout->activate();
  _FilterBar->Place();
  Refresh();
  if (!offThread) {
    emit LoadEnded();
    return;
  }
  // The load ends once the combos offer their values (a third of a second
  // and more for a million distinct ones) and the table's rows are gone:
  // the list shows meanwhile.
  NUVLinksBrowserDialog* dialog = _Dialog;
  NUVLinksTable* table = _Table.get();
  _HandOver->Run(
      this, Get("Busy.Choices", "Making the filter choices"),
      [dialog, table] {
        for (int c = 1; c <= NUVLinksBrowserDialog::kColumnCount; ++c) dialog->GetCombo(c);
        table->ClearRows();  // as above, after the first paint
        // The load's passing memory (the reader's, the table's rows) goes
        // back to the system now, after the first paint.
        NUVLinksGuiGiveBack();
      },
      [this] { emit LoadEnded(); });
}

void NUVLinksGuiWindow::OnBusyChanged(bool iBusy) {
  // A busy cursor and a word of what runs while the objects are the
  // worker's; what would read them waits.
  if (iBusy != _Busy) {
    _Busy = iBusy;
    if (iBusy) {
      QApplication::setOverrideCursor(Qt::BusyCursor);
    } else {
      QApplication::restoreOverrideCursor();
    }
    for (const char* name : {"copy", "export", "find", "clearFilters", "reload"}) {
      if (QAction* action = GetAction(QString::fromLatin1(name))) action->setEnabled(!iBusy);
    }
    if (_SearchField) _SearchField->setEnabled(!iBusy);
  }
  if (iBusy) {
    _Status->setText(_HandOver->GetWhat() + QStringLiteral("\u2026"));
  } else {
    ScheduleRefresh();
  }
}

// --- what it shows ---

void NUVLinksGuiWindow::ScheduleRefresh() {
  if (_RefreshDue) return;
  _RefreshDue = true;
  QTimer::singleShot(0, this, &NUVLinksGuiWindow::Refresh);
}

void NUVLinksGuiWindow::Refresh() {
  _RefreshDue = false;
  if (!_Dialog || !_View || _HandOver->IsBusy()) return;  // done once it is back
  const NUVLinksBrowserDialog& dialog = *_Dialog;
  QString status = Get("Status.Shown", "/p1 of /p2 links shown",
                       {NUVLinksGuiText::Number(dialog.GetShownCount()),
                        NUVLinksGuiText::Number(dialog.GetLinkCount())});
  QStringList filters;
  for (int c = 1; c <= NUVLinksBrowserDialog::kColumnCount; ++c) {
    const NUVUnicodeString filter = dialog.GetComboAsIs(c).GetSelectedFilter();
    if (filter.IsNull()) continue;
    filters << Get("Status.Filter", "/p1 = /p2",
                   {NUVQtToQString(dialog.GetTitleOf(c)), NUVQtToQString(filter)});
  }
  if (!filters.isEmpty())
    status += Get("Status.Filters", "; filters: /p1", {filters.join(QStringLiteral(", "))});
  if (IsSearching()) {
    status += Get("Status.Searching", "; searching for “/p1”…", {_SearchField->text()});
  } else if (!_SearchShown.isEmpty()) {
    status += Get("Status.Search", "; search: “/p1”", {_SearchShown});
  }
  const int selected = dialog.GetList().GetSelectCount();
  if (selected > 0)
    status += Get("Status.Selected", "; /p1 selected", {NUVLinksGuiText::Number(selected)});
  if (_EmptyNotice) {
    _EmptyNotice->SetFiltered(!filters.isEmpty() || !_SearchShown.isEmpty());
    _EmptyNotice->setVisible(dialog.GetShownCount() == 0 && !IsSearching());
  }
  _Status->setText(status);

  std::vector<std::string> details{NUVLinksDetails::DescribeLink(dialog)};
  if (dialog.GetSelectedLink()) details.push_back(NUVLinksDetails::DescribeAdapter(dialog));
  details.push_back(NUVLinksDetails::DescribeDeskRoot(dialog));
  _Details->setPlainText(Lines(details));
  _Highlight->setPlainText(Lines({NUVLinksDetails::DescribeEditor(dialog)}));
}

// --- drag and drop ---

void NUVLinksGuiWindow::dragEnterEvent(QDragEnterEvent* iEvent) {
  // Any drop of files is heard: one that cannot be taken is refused with a
  // message rather than passed over.
  if (iEvent->mimeData() && iEvent->mimeData()->hasUrls()) iEvent->acceptProposedAction();
}

void NUVLinksGuiWindow::dropEvent(QDropEvent* iEvent) {
  if (!iEvent->mimeData() || !iEvent->mimeData()->hasUrls()) return;
  iEvent->acceptProposedAction();
  const std::string path = LocalFile(iEvent->mimeData());
  if (path.empty()) {
    Refused(Get("Drop.Refused", "Drop one links file of this computer to open it."));
    return;
  }
  OpenNative(path);
}
