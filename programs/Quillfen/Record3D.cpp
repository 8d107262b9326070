#include "programs/Quillfen/Record3D.h"

#include <any>
#include <utility>

#include "shared/plot/NumberText.h"
#include "shared/plot/View3D.h"

namespace quillfen {

std::function<void()> ConditionDialogToFirstPage;

QuillfenFields& Fields(shell::MDIrec1& record) { return record.Own.As<QuillfenFields>(); }
const QuillfenFields& Fields(const shell::MDIrec1& record) {
  return record.Own.As<QuillfenFields>();
}

const QuillfenFields* FindFields(const shell::MDIrec1& record) {
  if (!record.Own.HasValue()) return nullptr;
  try {
    return &record.Own.As<QuillfenFields>();
  } catch (const std::bad_any_cast&) {
    return nullptr;
  }
}
QuillfenFields* FindFields(shell::MDIrec1& record) {
  return FindFields(std::as_const(record)) ? &Fields(record) : nullptr;
}

QuillfenFields* WindowFields(int n) {
  if (n < 0 || n >= shell::SlotCount()) return nullptr;
  return FindFields(shell::Record(n));
}

namespace {

void SetCommonDefaults(shell::MDIrec1& r, QuillfenFields& own) {
  for (int i = 0; i < shell::ColorSlots; ++i) {
    r.LineStyles[i] = (i % 2 == 0) ? 0 : 2;
    r.LineWidths[i] = 1;
    own.ViewFlags[i] = 0;
  }
  r.Colors[0] = platform::Black;
  r.Colors[1] = platform::Rgb(255, 0, 0);
  r.Colors[2] = platform::Rgb(0, 0, 255);
  r.Colors[3] = platform::Rgb(0, 255, 0);
  r.LineWidths[0] = 2;

  r.ShowAxes = 0;
  own.Show3DAxes = 1;
  r.AxisStyle = 0;
  r.AxisPattern = 0xFFFF;
  r.AxisWidth = 3;
  r.AxisColor = platform::Black;
  r.SnapToGrid = 1;
  r.GridPattern = 0x3333;
  r.GridWidth = 1;
  r.GridColor = platform::Rgb(0, 0, 255);
  r.ShowGrid = 0;
  own.Show3DGrid = 0;
  r.BackColor = platform::White;
  r.ZoomPercent = shell::DefaultZoom();
  r.OriginX = shell::FullScreenWidth / 2;
  r.OriginY = shell::FullScreenHeight / 2;
  r.ScrollX = 0;
  r.ScrollY = 0;
  own.ReservedWord = 100;
  own.ScreenScale = shell::FullScreenWidth / 640.0;
}

void SetViewDefaults(QuillfenFields& own) {
  own.VariableStep = 0.1;
  own.ReservedByte = 0;
  own.FunctionFilter = 10;
  own.SelectedVariable = -1;
  own.ViewAngles = {160, 160};
  own.PaintFaces = 0;
  own.CutByPlane = 0;
  own.LinkPlane = 0;
  own.ShowOppositeSide = 1;
  own.ReservedDouble = 2.0;
  own.PlaneA = 1.0;
  own.PlaneB = 0.0;
  own.PlaneC = 0.0;
  own.PlaneD = 0.0;
  own.VariableValues.fill(0.0);
}

}  // namespace

void SetRecordDefaults(shell::MDIrec1& record) {
  if (!record.Own.HasValue()) record.Own.Set(QuillfenFields{});
  QuillfenFields& own = Fields(record);
  SetCommonDefaults(record, own);
  SetViewDefaults(own);
  // With records as values, a fresh block and a defaulted old one are the
  // same; a free slot that is reset gets its block back instead of writing
  // through a block it no longer has.
  own.FunctionRecords.assign(FunctionCount, FunctionRecord{});
  own.FunctionSampled.fill(0);
  own.FunctionShown.fill(0);
  own.AllFunctionsShown = 1;
  plot::InitView3D();
}

void InitWindowRecord(shell::MDIrec& table, int n, bool clear) {
  shell::MDIrec1& record = table.Records.at(static_cast<std::size_t>(n));
  shell::HelpFilePath = shell::ProgramFolder + HelpFileName;
  if (clear) {
    // A change pending in the other windows stays pending: only the name
    // goes, the save question still comes.
    table.DocumentFileName.clear();
    if (ConditionDialogToFirstPage) ConditionDialogToFirstPage();
  }
  SetRecordDefaults(record);
  if (clear) {
    record.ScreenForm = nullptr;
    record.InUse = 0;
  }
}

void FreeWindowSlot(shell::MDIrec& table, int n) {
  shell::MDIrec1& record = table.Records.at(static_cast<std::size_t>(n));
  if (QuillfenFields* own = FindFields(record)) {
    std::vector<FunctionRecord>().swap(own->FunctionRecords);
  }
  record.InUse = 0;
  record.ScreenForm = nullptr;
}

shell::RecordDefaults QuillfenRecordDefaults() {
  shell::RecordDefaults d;
  d.SlotCount = SlotCount;
  d.Color0 = platform::Black;
  d.HelpFileName = HelpFileName;
  d.InitOwnFields = [](shell::MDIrec1& record) { SetRecordDefaults(record); };
  // The document fields and the condition dialog's page go with a cleared
  // record, which the shell's common reset knows nothing of.
  d.InitRecordFor = [](shell::MDIrec& table, int n, bool clear, shell::RecordReset) {
    quillfen::InitWindowRecord(table, n, clear);
  };
  return d;
}

}  // namespace quillfen
