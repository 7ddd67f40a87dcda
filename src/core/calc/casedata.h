#pragma once

#include "calculationinput.h"
#include "ratetablekind.h"

#include <QString>
#include <vector>

namespace moratix {

// A case as the window's case fields hold it: the texts as typed (amounts with a decimal
// comma, dates "dd/mm/yyyy" or empty), the three check boxes, the rate table chosen and the
// payments. What a case file stores and what the calculation run reads.
struct CaseData {
    QString name;
    QString initialAmount;      // TxtMontantInitial
    QString judgmentDate;       // TxtDateJugement
    QString applicationDate;    // TxtDateApplication
    QString startDate;          // TxtDateDébutCalcul
    QString endDate;            // TxtDateEchéance
    QString majorationRate;     // TxtTauxMajoration
    QString majorationDate;     // TxtDateMajoration
    QString capitalisationDate; // TxtDateCapitaliser
    QString ratePlus;           // TxtTauxPlus ("Ajouter")
    QString rateTimes;          // TxtTauxMultiplie ("Multiplier par")
    bool anatocisme = false;    // ChkAnatocisme
    bool affectation = false;   // ChkAffectation
    bool l211 = false;          // ChkL211
    RateTableKind tableKind;    // the rate table chosen
    std::vector<PaymentLine> payments;
};

} // namespace moratix
