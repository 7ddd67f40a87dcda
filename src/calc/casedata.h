#pragma once

#include "calculationinput.h"

#include <QString>
#include <vector>

namespace moratix {

// A case as the window's case fields hold it: the texts as typed (amounts with a decimal
// comma, dates "dd/mm/yyyy" or empty), the three check boxes, the rate table choice and
// the payments. What a case file stores and what the calculation run reads.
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
    int rateChoice = RateChoiceProfessionals; // 1 Pro, 2 Part, 3 ECB, 4 BdF, 0 a country table
    int countryIndex = 0;       // 0 France, 1 Belgique, 2 and up the user's tables
    std::vector<PaymentLine> payments;
};

} // namespace moratix
