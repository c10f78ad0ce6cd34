/*
 * Sets up the company chooser on the shared RegisterChooser: its window, list and button texts
 * with the hint and the nothing-chosen message, the company list it loads, when the new-company
 * button is hidden, and where the chosen code is kept.
 */
#include "register/frmCegValaszt.h"

#include "core/AppContext.h"
#include "register/ChooserLists.h"
#include "register/FlowValues.h"

namespace {

RegisterChooser::Texts companyTexts() {
    return {QStringLiteral("Cég kiválasztása, létrehozása"),
            QStringLiteral("lwCegek"),
            QStringLiteral("cmdUjCeg"),
            QStringLiteral("Új  cég"),
            QStringLiteral(
                "Ha a nyílvántartásban még nem szereplő céghez kíván beadványt készíteni, akkor "
                "nyomja meg az [Új cég] gombot és adja meg a cég nyilvántartási adatait. A "
                "[Kiválaszt] gombbal a fenti listában kijelölt céget választhatja ki. A [Mégsem] "
                "gombbal visszaléphet \"következmények\" nélkül."),
            QStringLiteral("Nincs kiválasztott cég!")};
}

}  // namespace

frmCegValaszt::frmCegValaszt(AppContext& context, QProgressBar* progress, QWidget* parent)
    : RegisterChooser(context, QStringLiteral("frmCegValaszt"), companyTexts(), progress, parent) {}

ListDefinition frmCegValaszt::listDefinition() const {
    return ChooserLists::companyList(context_.paths());
}

// A run started from a stored request or a stored company offers no new company.
bool frmCegValaszt::hidesNew() const {
    return context_.startFlow == StartFlow::StoredRequest ||
           context_.startFlow == StartFlow::StoredCompany;
}

// The same workCegkod that frmCEGBEUJCEG hands to the items editor after a new submission.
void frmCegValaszt::takeCode(int code) {
    context_.workCegkod = code;
}
