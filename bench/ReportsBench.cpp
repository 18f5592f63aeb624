// Report engine speed: the full receipt listing of 1,000 orders to PDF, and a
// 10-page report opened in the preview up to its first page.
#include "core/DateTime.h"
#include "core/ProgramClock.h"
#include "reports/OrderReports.h"
#include "reports/ReportOutput.h"
#include "reports/ReportRenderer.h"
#include "reports/ui/ReportPreviewWindow.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>

namespace {

std::map<std::string, double> g_seconds; // mean seconds per iteration

QList<Order> orders(int n, double from)
{
    QList<Order> list;
    for (int i = 0; i < n; ++i) {
        Order o;
        o.NChet = i + 1;
        o.DT_Opl = from + i / 1440.0;
        o.ID_Adm = 1;
        o.Naim_Adm = QStringLiteral("Администратор %1").arg(i % 3);
        o.Kod = i % 4 ? QString() : QStringLiteral("%1").arg(i, 7, 10, QLatin1Char('0'));
        o.Skidka = i % 5 ? 0 : 10;
        for (int g = 0; g < 1 + i % 3; ++g) {
            OrderLine line;
            line.NameIgri = QStringLiteral("Игра номер %1").arg((i + g) % 17);
            line.Stoim = 50 + g * 25;
            o.PLKIgri.append(line);
            o.Stoim += line.Stoim;
        }
        o.SumSk = o.Stoim * o.Skidka / 100;
        o.StoimItg = o.Stoim - o.SumSk;
        o.Nalich = o.StoimItg + 30;
        o.Sdacha = 30;
        list.append(o);
    }
    return list;
}

struct Fixture
{
    ReportSettings settings;
    ReportFormat format = ReportFormat::plain();
    ManualClock clock;
    QList<Order> history;
    QList<CashDay> days;
    OrderReports reports{settings, format, clock};
    explicit Fixture(int n)
    {
        const double start = datetime::fromQDateTime(QDateTime(QDate(2024, 3, 1), QTime(10, 0)));
        history = orders(n, start);
        clock.set(start + 2);
        settings.Edit_Name_Zavd = QStringLiteral("Игровой зал");
        reports.setSources(&history, &days);
        reports.period() = {start, start + 2, 1, false};
    }
};

void record(benchmark::State &state, const char *name, double seconds)
{
    state.SetIterationTime(seconds);
    g_seconds[name] += seconds / double(state.max_iterations);
}

void BM_Receipts1000Pdf(benchmark::State &state)
{
    Fixture f(1000);
    QTemporaryDir dir;
    int pages = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        auto report = f.reports.listingReport(OrderReports::Listing::Full);
        const PreparedReport prepared = ReportRenderer::prepare(*report);
        const bool ok = bool(ReportOutput::toPdf(prepared, dir.filePath(QStringLiteral("full.pdf"))));
        benchmark::DoNotOptimize(ok);
        pages = int(prepared.pages.size());
        record(state, "receipts_1000_pdf",
               std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_Receipts1000Pdf)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_PreviewFirstPage(benchmark::State &state)
{
    Fixture f(330); // the medium listing of 330 orders fills 10 pages
    int pages = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        auto report = f.reports.listingReport(OrderReports::Listing::Medium);
        ReportPreviewWindow window(ReportRenderer::prepare(*report));
        benchmark::DoNotOptimize(window.isPageRendered(0));
        record(state, "preview_first_page",
               std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        pages = window.pageCount();
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_PreviewFirstPage)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\n");
    if (g_seconds.count("receipts_1000_pdf"))
        std::printf("receipts_1000_pdf: %.2f s\n", g_seconds["receipts_1000_pdf"]);
    if (g_seconds.count("preview_first_page"))
        std::printf("preview_first_page: %.0f ms\n", g_seconds["preview_first_page"] * 1000);
    return 0;
}
