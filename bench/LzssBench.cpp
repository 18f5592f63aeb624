// Speed of the record-file codec on a realistic order history (100,000 orders).
// Prints headline lines "name: value unit" after the Google Benchmark table;
// MB/s means 10^6 plain-image bytes per second.
#include "LzssReference.h"
#include "storage/Lzss.h"
#include "storage/PlainImage.h"

#include <QString>
#include <QStringList>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>
#include <zlib.h>

namespace {

// Deterministic order history laid out as the order-history file keeps it.
QByteArray makeHistoryImage(int orderCount)
{
    std::mt19937 rng(2017);
    auto pick = [&rng](const QStringList &list) { return list.at(int(rng() % uint32_t(list.size()))); };
    const QStringList surnames = {"Иванов",  "Смирнов", "Кузнецов", "Попов",    "Васильев",
                                  "Петров",  "Соколов", "Михайлов", "Новиков",  "Фёдоров",
                                  "Морозов", "Волков",  "Алексеев", "Лебедев",  "Семёнов",
                                  "Егоров",  "Павлов",  "Козлов",   "Степанов", "Николаев"};
    const QStringList names = {"Александр", "Дмитрий", "Максим", "Сергей", "Андрей", "Алексей", "Артём",
                               "Илья",      "Кирилл",  "Михаил", "Никита", "Матвей", "Роман",   "Егор"};
    const QStringList patronymics = {"Александрович", "Дмитриевич",   "Сергеевич", "Андреевич",
                                     "Игоревич",      "Владимирович", "Олегович",  "Петрович"};
    struct Game
    {
        QString name;
        int minutes;
        double price;
    };
    const std::vector<Game> games = {
        {"Гонки на выживание", 10, 150},
        {"Футбол 2024", 15, 200},
        {"Космический десант", 10, 180},
        {"Танковый бой", 20, 250},
        {"Аэрохоккей", 10, 100},
        {"Симулятор пилота", 15, 300},
        {"Зомби-апокалипсис", 10, 200},
        {"Боулинг", 30, 400},
        {"Подземелье (VR)", 15, 350},
        {"Хоккей", 10, 120},
        {"Тир", 5, 80},
        {"Квест «Побег из замка»", 30, 500},
        {"Ралли по бездорожью", 10, 150},
        {"Баскетбол", 5, 70},
        {"Морской бой", 10, 90},
        {"Мотокросс", 10, 160},
        {"Снайпер", 15, 220},
        {"Танцевальная платформа", 5, 100},
    };
    const QStringList admins = {"Смирнова О.", "Кузнецова А.", "Попова Е.", "Орлов В.", "Белова И."};
    const QStringList notes = {"Оплата картой", "Постоянный клиент", "День рождения", "Повторная игра"};

    plain::Writer w(qsizetype(orderCount) * 260 + 4096);
    w.tag();
    w.dbl(1234567.5);
    w.dbl(48250.0);
    w.int32(orderCount);
    w.int32(orderCount - 1);
    double day = 45200.0;
    int admin = 0;
    for (int k = 0; k < orderCount; ++k) {
        if (k % 300 == 0) {
            day += 1.0;
            admin = int(rng() % uint32_t(admins.size()));
        }
        const double when = day + 0.4 + 0.55 * (k % 300) / 300.0 + (rng() % 60) / 86400.0;
        const bool card = rng() % 5 == 0;
        const uint32_t client = rng() % 4000;
        w.int32(k + 1);
        w.int32(k % 999999 + 1);
        w.text(card ? QString::number(7700000000ull + client * 37) : QString(), 29);
        w.int32(card ? int(client) + 1 : 0);
        if (card) {
            std::mt19937 person(client);
            // cashiers type the surname and initials
            w.text(surnames.at(int(person() % 20)) + ' ' + names.at(int(person() % 14)).left(1) + ". " +
                       patronymics.at(int(person() % 8)).left(1) + '.',
                   149);
            w.text(QString("89%1").arg(person() % 1000000000, 9, 10, QChar('0')), 49);
        } else {
            w.text(QString(), 149);
            w.text(QString(), 49);
        }
        const int lines = rng() % 10 < 9 ? 1 : 2 + int(rng() % 2);
        std::vector<std::pair<const Game *, int>> picked;
        double cost = 0;
        for (int l = 0; l < lines; ++l) {
            const Game *g = &games[rng() % games.size()];
            const int count = rng() % 4 == 0 ? 2 : 1;
            picked.emplace_back(g, count);
            cost += g->price * count;
        }
        const int discount = card ? int(rng() % 3) * 5 : 0;
        const double cut = std::round(cost * discount) / 100.0;
        const double total = cost - cut;
        const double paid = std::ceil(total / 100.0) * 100.0 + (rng() % 4 == 0 ? 500.0 : 0.0);
        w.dbl(when);
        w.dbl(cost);
        w.byte(uint8_t(discount));
        w.dbl(cut);
        w.dbl(0.0);
        w.dbl(total);
        w.dbl(paid);
        w.dbl(paid - total);
        w.int32(admin + 1);
        w.text(admins.at(admin), 149);
        w.text(rng() % 20 == 0 ? pick(notes) : QString(), 249);
        w.int32(lines - 1);
        for (const auto &[g, count] : picked) {
            w.dbl(when + (rng() % 600) / 86400.0);
            w.text(g->name, 149);
            w.int32(g->minutes);
            w.int32(count);
            w.dbl(g->price * count);
        }
    }
    const int days = orderCount / 300 + 1;
    w.int32(days - 1);
    for (int d = 0; d < days; ++d) {
        w.int32(d + 1);
        w.dbl(45200.0 + d + 0.4);
        w.dbl(45200.0 + d + 0.97);
        for (int f = 0; f < 4; ++f)
            w.int32(int(rng() % 300));
        w.dbl(double(rng() % 5000));
        w.int32(int(rng() % 50));
        w.int32(int(rng() % 80));
        for (int f = 0; f < 8; ++f)
            w.dbl(double(rng() % 100000));
        w.int32(int(rng() % 5));
        w.dbl(double(rng() % 10000));
        w.int32(int(rng() % 5));
        w.dbl(double(rng() % 10000));
        w.text(admins.at(int(rng() % uint32_t(admins.size()))), 149);
    }
    w.trailer();
    return w.take();
}

const QByteArray &history()
{
    static const QByteArray image = makeHistoryImage(100000);
    return image;
}

const uint8_t *bytes(const QByteArray &a)
{
    return reinterpret_cast<const uint8_t *>(a.constData());
}

void fastCompress(benchmark::State &state)
{
    const QByteArray &in = history();
    const int level = int(state.range(0));
    size_t out = 0;
    for (auto _ : state) {
        auto stream = lzss::compress(in, level);
        if (!stream) {
            state.SkipWithError("compression refused");
            return;
        }
        out = size_t(stream->size());
        benchmark::DoNotOptimize(stream->constData());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * in.size());
    state.counters["ratio"] = double(out) / double(in.size());
}

void referenceCompress(benchmark::State &state)
{
    const QByteArray &in = history();
    std::vector<uint8_t> out;
    for (auto _ : state) {
        if (lzssref::compress(bytes(in), uint32_t(in.size()), int(state.range(0)), out) != 0) {
            state.SkipWithError("compression refused");
            return;
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * in.size());
    state.counters["ratio"] = double(out.size()) / double(in.size());
}

void decompress(benchmark::State &state)
{
    const QByteArray &in = history();
    const QByteArray stream = *lzss::compress(in, 4);
    for (auto _ : state) {
        auto plain = lzss::decompress(stream);
        if (!plain || plain->size() != in.size()) {
            state.SkipWithError("decompression failed");
            return;
        }
        benchmark::DoNotOptimize(plain->constData());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * in.size());
}

void gzip6(benchmark::State &state)
{
    const QByteArray &in = history();
    std::vector<Bytef> out(compressBound(uLong(in.size())));
    uLongf outSize = 0;
    for (auto _ : state) {
        outSize = uLongf(out.size());
        if (compress2(out.data(), &outSize, bytes(in), uLong(in.size()), 6) != Z_OK) {
            state.SkipWithError("zlib failed");
            return;
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * in.size());
    state.counters["ratio"] = double(outSize) / double(in.size());
}

BENCHMARK(fastCompress)
    ->Name("lzss_compress_fast")
    ->Arg(1)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
// the reference takes seconds per pass: one pass each
BENCHMARK(referenceCompress)
    ->Name("lzss_compress_reference")
    ->Arg(1)
    ->Arg(4)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(decompress)->Name("lzss_decompress")->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(gzip6)->Name("gzip6")->Unit(benchmark::kMillisecond)->MinTime(2.0);

/// Keeps the throughput of every run for the headline lines.
class HeadlineReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.error_occurred || run.run_type != Run::RT_Iteration)
                continue;
            const std::string name = baseName(run.benchmark_name());
            const auto bps = run.counters.find("bytes_per_second");
            if (bps != run.counters.end())
                m_mbPerSecond[name] = double(bps->second) / 1e6;
            const auto ratio = run.counters.find("ratio");
            if (ratio != run.counters.end())
                m_ratio[name] = double(ratio->second);
        }
    }

    // "lzss_compress_fast/4/min_time:2.000" -> "lzss_compress_fast/4"
    static std::string baseName(const std::string &full)
    {
        std::string name;
        size_t start = 0;
        while (start <= full.size()) {
            size_t end = full.find('/', start);
            if (end == std::string::npos)
                end = full.size();
            const std::string part = full.substr(start, end - start);
            if (part.find(':') == std::string::npos)
                name += (name.empty() ? "" : "/") + part;
            start = end + 1;
        }
        return name;
    }

    double speed(const std::string &name) const
    {
        const auto it = m_mbPerSecond.find(name);
        return it == m_mbPerSecond.end() ? 0.0 : it->second;
    }

    double ratio(const std::string &name) const
    {
        const auto it = m_ratio.find(name);
        return it == m_ratio.end() ? 0.0 : it->second;
    }

private:
    std::map<std::string, double> m_mbPerSecond;
    std::map<std::string, double> m_ratio;
};

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    const QByteArray &in = history();
    std::printf("history plain image: %lld bytes (100000 orders)\n", static_cast<long long>(in.size()));

    // the fast compressor must write the reference's bytes
    bool identical = true;
    for (int level : {1, 4}) {
        std::vector<uint8_t> ref;
        const int r = lzssref::compress(bytes(in), uint32_t(in.size()), level, ref);
        const auto fast = lzss::compress(in, level);
        identical = identical && r == 0 && fast &&
                    *fast == QByteArray(reinterpret_cast<const char *>(ref.data()), qsizetype(ref.size()));
    }

    HeadlineReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\n");
    for (int level : {1, 4}) {
        const std::string fastName = "lzss_compress_fast/" + std::to_string(level);
        const std::string refName = "lzss_compress_reference/" + std::to_string(level);
        const double fast = reporter.speed(fastName);
        const double ref = reporter.speed(refName);
        std::printf("lzss_level%d_fast: %.1f MB/s\n", level, fast);
        std::printf("lzss_level%d_reference: %.2f MB/s\n", level, ref);
        std::printf("lzss_level%d_speedup: %.1fx\n", level, ref > 0 ? fast / ref : 0.0);
        std::printf("lzss_level%d_size_ratio: %.3fx\n", level, reporter.ratio(fastName));
    }
    std::printf("lzss_decompress: %.0f MB/s\n", reporter.speed("lzss_decompress"));
    std::printf("gzip6: %.1f MB/s\n", reporter.speed("gzip6"));
    std::printf("gzip6_size_ratio: %.3fx\n", reporter.ratio("gzip6"));
    const double gzip = reporter.speed("gzip6");
    std::printf("lzss_level4_vs_gzip6: %.2fx\n",
                gzip > 0 ? reporter.speed("lzss_compress_fast/4") / gzip : 0.0);
    std::printf("lzss_fast_equals_reference: %s\n", identical ? "yes" : "NO");
    return identical ? 0 : 1;
}
