// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "adreloadpolicy.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <algorithm>
#include <cstdio>
#include <vector>

// Simulates N installed banners asking one ad server for ads, second by
// second, without any network: each app's waits come from AdReloadPolicy, the
// very code the banners run. The design's classic timer (a request every 30 s
// from the app's start, whatever happened) is the baseline it is compared to.
//
// Two scenarios:
//   (a) a push notification opens all N apps within the same second;
//   (b) the server fails every request for 10 minutes, then recovers.

namespace {

using AdAPI::AdReloadPolicy;

enum class Policy { Classic, Adaptive };

struct Settings
{
    int apps = 1000000;
    // Requests per second the server answers; beyond it, it fails them (503).
    // 0 means no limit. By default the server is sized for three times its
    // normal load, one request per app and interval.
    int capacity = 0;
    int latencyMs = 100; // from the request to its outcome
};

struct Request
{
    int atMs;
    int app;
};

// Per-second request counts, and which second each app last succeeded.
struct Run
{
    std::vector<int> perSecond;
    std::vector<int> firstSuccessAfter; // per app, the first success at or after `watchFromMs`, or -1
};

// The server is down in [outageFromMs, outageToMs); before `watchFromMs` no
// success is recorded for firstSuccessAfter.
Run simulate(const Settings &settings, Policy policy, int horizonS, const std::vector<int> &firstRequestMs,
    int outageFromMs, int outageToMs, int watchFromMs)
{
    const int apps = int(firstRequestMs.size());
    std::vector<std::vector<Request>> buckets(static_cast<size_t>(horizonS));
    std::vector<AdReloadPolicy> policies(static_cast<size_t>(apps));
    Run run;
    run.perSecond.assign(size_t(horizonS), 0);
    run.firstSuccessAfter.assign(size_t(apps), -1);
    for (int app = 0; app < apps; ++app) {
        if (policy == Policy::Classic)
            policies[size_t(app)].setMode(AdReloadPolicy::Fixed);
        const int at = firstRequestMs[size_t(app)];
        if (at / 1000 < horizonS)
            buckets[size_t(at / 1000)].push_back({ at, app });
    }

    for (int second = 0; second < horizonS; ++second) {
        std::vector<Request> now;
        now.swap(buckets[size_t(second)]);
        std::sort(now.begin(), now.end(), [](const Request &a, const Request &b) { return a.atMs < b.atMs; });
        run.perSecond[size_t(second)] = int(now.size());
        int answered = 0;
        for (const Request &request : now) {
            AdReloadPolicy &reload = policies[size_t(request.app)];
            const bool down = request.atMs >= outageFromMs && request.atMs < outageToMs;
            const bool overloaded = settings.capacity > 0 && answered >= settings.capacity;
            const bool success = !down && !overloaded;
            if (success) {
                ++answered;
                reload.recordSuccess();
                int &first = run.firstSuccessAfter[size_t(request.app)];
                if (first < 0 && request.atMs >= watchFromMs)
                    first = request.atMs;
            } else {
                reload.recordFailure();
            }
            // The classic timer repeats from its own start; the banner core
            // starts each wait when the outcome arrives.
            const int next = policy == Policy::Classic
                ? request.atMs + reload.nextDelay()
                : request.atMs + settings.latencyMs + reload.nextDelay();
            if (next / 1000 < horizonS)
                buckets[size_t(next / 1000)].push_back({ next, request.app });
        }
    }
    return run;
}

struct Figures
{
    int peak = 0;
    double mean = 0;
    int hotSeconds = 0; // seconds above 1.5x the mean
    int longestHot = 0; // the longest run of such seconds
};

Figures figures(const std::vector<int> &perSecond, int fromS, int toS, double reference = 0)
{
    Figures f;
    long long total = 0;
    for (int s = fromS; s < toS; ++s) {
        f.peak = std::max(f.peak, perSecond[size_t(s)]);
        total += perSecond[size_t(s)];
    }
    f.mean = double(total) / (toS - fromS);
    const double hot = 1.5 * (reference > 0 ? reference : f.mean);
    int streak = 0;
    for (int s = fromS; s < toS; ++s) {
        if (perSecond[size_t(s)] > hot) {
            ++f.hotSeconds;
            f.longestHot = std::max(f.longestHot, ++streak);
        } else {
            streak = 0;
        }
    }
    return f;
}

void printRow(const char *label, const Figures &classic, const Figures &adaptive)
{
    std::printf("  %-34s %9d %9.0f %6.2f %5d s  | %9d %9.0f %6.2f %5d s\n", label, classic.peak, classic.mean,
        classic.mean > 0 ? classic.peak / classic.mean : 0.0, classic.longestHot, adaptive.peak,
        adaptive.mean, adaptive.mean > 0 ? adaptive.peak / adaptive.mean : 0.0, adaptive.longestHot);
}

void printHeader()
{
    std::printf("  %-34s %9s %9s %6s %7s  | %9s %9s %6s %7s\n", "window", "peak/s", "mean/s", "p/m", "hot",
        "peak/s", "mean/s", "p/m", "hot");
    std::printf("  %-34s %-36s | %s\n", "", "classic 30 s timer", "back-off + jitter (AdReloadPolicy)");
}

const char *verdict(bool met) { return met ? "met" : "MISSED"; }

bool pushNotification(const Settings &settings)
{
    const int horizonS = 1800;
    std::vector<int> opened(size_t(settings.apps));
    // Spread evenly over the one second in which all apps open.
    for (int app = 0; app < settings.apps; ++app)
        opened[size_t(app)] = int((long long)app * 1000 / settings.apps);

    const Run classic = simulate(settings, Policy::Classic, horizonS, opened, 0, 0, 0);
    const Run adaptive = simulate(settings, Policy::Adaptive, horizonS, opened, 0, 0, 0);

    std::printf("\n(a) %d apps opened within the same second, 30 minutes\n", settings.apps);
    printHeader();
    const struct
    {
        const char *label;
        int from, to;
    } windows[] = { { "minute 0-1", 0, 60 }, { "minute 1-5", 60, 300 }, { "minute 5-10", 300, 600 },
        { "after 10 minutes (minute 10-30)", 600, 1800 } };
    Figures after;
    for (const auto &w : windows) {
        const Figures c = figures(classic.perSecond, w.from, w.to);
        const Figures a = figures(adaptive.perSecond, w.from, w.to);
        printRow(w.label, c, a);
        after = a;
    }
    const double ratio = after.peak / after.mean;
    std::printf("  target: after 10 minutes the peak is within 1.5x of the mean: %.2fx, %s\n", ratio,
        verdict(ratio <= 1.5));
    return ratio <= 1.5;
}

bool outage(const Settings &settings)
{
    const int outageFromS = 600;
    const int outageToS = 1200;
    const int horizonS = 2700;
    // A steady state: the apps' requests spread evenly over one interval.
    std::vector<int> phase(size_t(settings.apps));
    for (int app = 0; app < settings.apps; ++app)
        phase[size_t(app)] = int((long long)app * AdReloadPolicy::DefaultInterval / settings.apps);

    const Run classic = simulate(
        settings, Policy::Classic, horizonS, phase, outageFromS * 1000, outageToS * 1000, outageToS * 1000);
    const Run adaptive = simulate(
        settings, Policy::Adaptive, horizonS, phase, outageFromS * 1000, outageToS * 1000, outageToS * 1000);

    std::printf("\n(b) %d apps, the server fails every request from minute 10 to minute 20\n", settings.apps);
    printHeader();
    const Figures normalC = figures(classic.perSecond, 300, outageFromS);
    const Figures normalA = figures(adaptive.perSecond, 300, outageFromS);
    printRow("normal (minute 5-10)", normalC, normalA);
    const int half = (outageFromS + outageToS) / 2;
    printRow("outage, its first 5 minutes", figures(classic.perSecond, outageFromS, half, normalC.mean),
        figures(adaptive.perSecond, outageFromS, half, normalA.mean));
    const Figures lateC = figures(classic.perSecond, half, outageToS, normalC.mean);
    const Figures lateA = figures(adaptive.perSecond, half, outageToS, normalA.mean);
    printRow("outage, after 5 minutes", lateC, lateA);
    const Figures recoveryC = figures(classic.perSecond, outageToS, horizonS, normalC.mean);
    const Figures recoveryA = figures(adaptive.perSecond, outageToS, horizonS, normalA.mean);
    printRow("recovery (minute 20-45)", recoveryC, recoveryA);

    const auto lastBack = [&](const Run &run) {
        int last = 0;
        for (int at : run.firstSuccessAfter)
            last = at < 0 ? horizonS * 1000 : std::max(last, at);
        return (last - outageToS * 1000) / 1000.0;
    };
    std::printf("  every app has an ad again %.0f s (classic) / %.0f s (back-off) after recovery\n",
        lastBack(classic), lastBack(adaptive));

    // The normal load, as designed: one request per app and interval. In the
    // last 5 minutes of the outage each app may ask once (after waits of 60,
    // 120 and 240 s its next one, 480 s later, falls after the outage).
    const double normal = double(settings.apps) * 1000 / AdReloadPolicy::DefaultInterval;
    const long long lateRequests = (long long)(lateA.mean * (outageToS - half) + 0.5);
    const long long normalRequests = (long long)(normal * (outageToS - half) + 0.5);
    const bool lateMet = lateRequests * 10 <= normalRequests;
    const double recoveryPeak = recoveryA.peak / normal;
    std::printf("  target: after 5 minutes of outage at most a tenth of the normal load: %lld requests "
                "against %lld normally, %.3fx (classic %.3fx), %s\n",
        lateRequests, normalRequests, double(lateRequests) / normalRequests, lateC.mean / normal,
        verdict(lateMet));
    std::printf("  target: recovery brings no peak above 2x the normal rate: %.2fx (classic %.2fx), %s\n",
        recoveryPeak, recoveryC.peak / normal, verdict(recoveryPeak <= 2.0));
    return lateMet && recoveryPeak <= 2.0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("adloadsim"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Simulates installed banners against one ad server."));
    parser.addHelpOption();
    const QCommandLineOption appsOption(QStringLiteral("apps"),
        QStringLiteral("Installed apps (default 1000000)."), QStringLiteral("n"), QStringLiteral("1000000"));
    const QCommandLineOption capacityOption(QStringLiteral("capacity"),
        QStringLiteral("Requests per second the server answers, 0 for no limit (default: three times "
                       "the normal load)."),
        QStringLiteral("n"));
    parser.addOption(appsOption);
    parser.addOption(capacityOption);
    parser.process(app);

    Settings settings;
    settings.apps = std::max(1, parser.value(appsOption).toInt());
    settings.capacity = parser.isSet(capacityOption)
        ? std::max(0, parser.value(capacityOption).toInt())
        : int(3LL * settings.apps * 1000 / AdReloadPolicy::DefaultInterval);
    std::printf("adloadsim: %d apps, server capacity %s, %d ms per answer\n", settings.apps,
        settings.capacity ? qPrintable(QString::number(settings.capacity) + QStringLiteral("/s"))
                          : "unlimited",
        settings.latencyMs);
    std::printf(
        "peak/s and mean/s: requests per second at the server; p/m: peak over mean; hot: the longest\n"
        "run of seconds above 1.5x the mean (the normal mean in scenario b).\n");
    const bool a = pushNotification(settings);
    const bool b = outage(settings);
    return a && b ? 0 : 1;
}
