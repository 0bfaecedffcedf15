// The instrument-configuration build's part of the File Setup page: the instrument
// configuration file of the modules that read one. Until that part is written the page
// behaves as the plain one.
#ifdef CASTFLOW_INSTRUMENT_CONFIG

#include "framework/pages/file_prop_page.h"

BOOL CFilePropPage::InitInstrumentConfig() { return TRUE; }
void CFilePropPage::RefreshInstrumentControls() {}
void CFilePropPage::EnableInstrumentControls(BOOL) {}
BOOL CFilePropPage::CheckInstrumentBeforeRun() { return TRUE; }
BOOL CFilePropPage::ConfirmInstrumentBeforeRun() { return TRUE; }
void CFilePropPage::OnInstrumentRestored() {}
void CFilePropPage::OnInstrumentOpened() {}
void CFilePropPage::OnInstrumentSaved() {}
void CFilePropPage::OnInstrumentDefaults() {}
void CFilePropPage::UndoInstrumentChanges() {}

#endif
