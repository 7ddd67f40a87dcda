/*
 * Holds the table of limits the benchmarks are held to, built on first call and returned by
 * reference for the life of the process. Each entry's first field is a name registered with
 * BENCHMARK, and one benchmark may appear twice, as BM_CalcProcessJson does, once for its time and
 * once for its peak_MB counter. Time limits are in the unit the benchmark registers with, e.g. 50
 * for BM_TypicalCase is 50 microseconds and 5 for BM_LargestCase is 5 milliseconds.
 */
#include "benchtargets.h"

namespace moratix::bench {

const std::vector<BenchTarget> &benchTargets()
{
    static const std::vector<BenchTarget> targets{
        {"BM_TypicalCase", "typical case (5 years, 12 payments, capitalisation, majoration)", 50, ""},
        {"BM_LargestCase", "largest case (950 payments, 1990-2069)", 5, ""},
        {"BM_DayByDayTenYears", "day-by-day variant over 10 years", 20, ""},
        {"BM_CalcProcessJson", "moratix-calc --format json, whole process", 50, ""},
        {"BM_CalcProcessJson", "moratix-calc --format json, peak memory (MB)", 50, "peak_MB"},
        {"BM_CalcProcessSummary5000Cases", "moratix-calc --summary csv on a folder of 5,000 cases, whole process",
         2000, ""},
        {"BM_WriteResultDatabase2000Lines", "result database write, 2,000 lines", 100, ""},
        {"BM_Pdf2000Lines", "PDF of a 2,000-line statement", 1000, ""},
        {"BM_WriteWorkbook2000Lines", "workbook of a 2,000-line statement", 300, ""},
        {"BM_Preview2000Lines", "preview of a 2,000-line statement, database to window", 1000, ""},
        {"BM_MainWindowShown", "main window built, shown and painted", 500, ""},
        {"BM_ShutDown", "shut-down", 300, ""},
        {"BM_ShutDownProcess", "shut-down, whole process from the close request, site requests pending", 300, ""},
        {"BM_ListFolderOf5000Cases", "listing a cases folder of 5,000 cases", 1000, ""},
        {"BM_Load950PaymentCase", "choosing a case of 950 payments", 100, ""},
        {"BM_SwitchTables100Rows", "switching between two rate tables of 100 rows", 50, ""},
        {"BM_StartUpWithSiteUnreachable", "start-up with the maker's site unreachable", 3000, ""},
        {"BM_Memory950PaymentCaseWithStatement", "window, 950-payment case and its statement: peak memory (MB)",
         150, "peak_MB"},
    };
    return targets;
}

} // namespace moratix::bench
