#include "Forms.h"

#include "Application.h"
#include "BackgroundBackup.h"
#include "BackupCommands.h"
#include "Backups.h"
#include "Guard.h"
#include "Poisk.h"
#include "UBludo.h"
#include "UDM.h"
#include "UDialog.h"
#include "UDnevnik.h"
#include "ULevelGrup.h"
#include "UMain.h"
#include "UMessage.h"
#include "UNewGrup.h"
#include "UNewMera.h"
#include "UNewPodgrup.h"
#include "UNewProd.h"
#include "UPoiskpas.h"
#include "UPorc.h"
#include "URestore.h"
#include "USaveRacion.h"
#include "UVvod.h"

namespace {
TBackgroundBackup *Backup = nullptr;
TPoiskIndexAhead *IndexAhead = nullptr;
} // namespace

void CreateForms()
{
    DM = new TDM;
    TApplication::Dispatch([] { OfferRestoreAtStart(); });
    fMain = new TfMain;
    // An error while the main window is created skips the rest of its creation handler;
    // the window still opens.
    TApplication::Dispatch([] { fMain->FormCreate(); });
    fNewProd = new TfNewProd(fMain);
    fNewProd->FormCreate();
    FMessage = new TFMessage(fMain);
    fNewMera = new TfNewMera(fMain);
    fDialog = new TfDialog(fMain);
    fNewGrup = new TfNewGrup(fMain);
    fLevelGrup = new TfLevelGrup(fMain);
    fNewPodgrup = new TfNewPodgrup(fMain);
    fVvod = new TfVvod(fMain->CurrentRation(), fMain);
    fVvod->FormCreate();
    fSaveRacion = new TfSaveRacion(fMain->CurrentRation(), fMain);
    fBludo = new TfBludo(fMain->CurrentRation(), *fMain, fMain);
    fPorc = new TfPorc(*fMain, fMain);
    fPoisk = new TfPoisk(*fMain, fMain);
    fPoisk->FormCreate();
    fDnevnik = new TfDnevnik(fMain->CurrentRation(), *fMain, fMain);
    fRestore = new TfRestore(fMain->CurrentRation(), fMain);
    fMain->ConnectForms();
    // Today's copy of the database; a failure never stops the program and is only said.
    Backup = new TBackgroundBackup;
    ConnectGuarded(Backup, &TBackgroundBackup::Failed, fMain, &TfMain::ShowStatus);
    Backup->Start(DatabaseFile(), QDate::currentDate());
    // The quick search's index is read while the user looks at the window, so that the first
    // keystroke finds it.
    IndexAhead = new TPoiskIndexAhead;
}

void DestroyForms()
{
    delete IndexAhead;
    IndexAhead = nullptr;
    delete Backup;
    Backup = nullptr;
    delete fRestore;
    fRestore = nullptr;
    delete fDnevnik;
    fDnevnik = nullptr;
    delete fPoisk;
    fPoisk = nullptr;
    delete fPorc;
    fPorc = nullptr;
    delete fBludo;
    fBludo = nullptr;
    delete fSaveRacion;
    fSaveRacion = nullptr;
    delete fVvod;
    fVvod = nullptr;
    delete fNewPodgrup;
    fNewPodgrup = nullptr;
    delete fLevelGrup;
    fLevelGrup = nullptr;
    delete fNewGrup;
    fNewGrup = nullptr;
    delete fDialog;
    fDialog = nullptr;
    delete fNewMera;
    fNewMera = nullptr;
    delete FMessage;
    FMessage = nullptr;
    delete fNewProd;
    fNewProd = nullptr;
    delete fMain;
    fMain = nullptr;
    delete DM;
    DM = nullptr;
}
