#include "strings/TitleTable.h"

#include <QLatin1StringView>

namespace StringUtil {

namespace {

// Civilities, then legal forms; "ZZZ " stands for a title not known. Any order finds the same prefix,
// so the order only sets the cost of the search.
constexpr const char* kTitlePrefixes[] = {
    "M ",   "M. ",   "Mr ",      "Mr. ",  "Monsieur ", "Mme ", "Madame ", "Melle ", "Mle ", "Mlle ", "Mademoiselle ",
    "Dr ",  "Dr. ",  "Docteur ", "Me ",   "Maitre ",   "EI ",  "SARL ",   "SA ",    "SAS ", "SASU ", "Association ",
    "ASS ", "EARL ", "EURL ",    "EIRL ", "SELAFA ",   "SLA ", "SELARL ", "SLR ",   "SCM ", "SCI ",  "SCP ",
    "CAB ", "CE ",   "CIE ",     "CL ",   "CMA ",      "COL ", "COM ",    "COP ",   "DPT ", "ENT ",  "ETS ",
    "FED ", "GEC ",  "GEI ",     "GF ",   "GFA ",      "GFR ", "GIE ",    "GPT ",   "GRF ", "IND ",  "MUT ",
    "SAE ", "SAG ",  "SC ",      "SCA ",  "SCE ",      "SCH ", "SCS ",    "SCV ",   "SDE ", "SEA ",  "SEF ",
    "SEL ", "SEM ",  "SEV ",     "SIC ",  "SIG ",      "SII ", "SLC ",    "SLU ",   "SMI ", "SNC ",  "SPG ",
    "SPI ", "SPL ",  "STE ",     "STP ",  "SVV ",      "TOM ", "ZZZ ",
};

} // namespace

qsizetype titlePrefixLength(QStringView text)
{
    for (const char* prefix : kTitlePrefixes) {
        const QLatin1StringView spelling(prefix);
        if (text.startsWith(spelling, Qt::CaseInsensitive))
            return spelling.size();
    }
    return 0;
}

} // namespace StringUtil
