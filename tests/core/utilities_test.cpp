/*
 * Checks small helpers against fixed values: the clock and its wrap, dates as text, panorama
 * geometry, local files and the finder. Tests that need a clock or a data folder start with a
 * fresh `TestEngine` and then set the shared state that the helper reads, such as the calendar
 * time, kiosk mode or the external storage. That state has to be set before the call that depends
 * on it.
 */
#include <sys/resource.h>

#include <csignal>
#include <thread>

#include "core/core.h"
#include "core/files/file_finder.h"
#include "core/files/file_io_local.h"
#include "core/utils/date_utils.h"
#include "core/utils/oberlake_utils.h"
#include "core/utils/time_utils.h"
#include "engine/base/time.h"
#include "support/test_engine.h"

namespace pellora {
namespace {

using testing::ElementsAre;
using testing::EndsWith;

TEST(Clock, MeasuresAcrossItsWrap) {
    TestEngine engine;
    // The millisecond count starts again at 1'000'000'000. Moving the calendar time by the
    // difference puts it at 999'999'000, so 2 s later it reads 1000, and the time elapsed still
    // has to come out as 2000, not as a negative number.
    time::set_utc_milliseconds(time::utc_milliseconds() + 999'999'000 - TimeUtils::now_in_milliseconds());
    const int stamp = TimeUtils::now_in_milliseconds();
    ASSERT_EQ(stamp, 999'999'000);

    engine.run_for(2s);
    EXPECT_NEAR(TimeUtils::now_in_milliseconds(), 1000, 1);
    EXPECT_NEAR(TimeUtils::elapsed_in_milliseconds(stamp), 2000, 1);
}

// ThreadSanitizer (scripts/test tsan) reports a worker that reads what the frames write.
TEST(Clock, AWorkerReadsTheCalendarTimesWhileFramesGoOn) {
    TestEngine engine;
    std::atomic<bool> stepping = true;
    std::thread worker([&] {
        // The calendar time jumps ahead twice while this loop reads; the steady time must not fall
        // back at any of these moments.
        for (std::int64_t last = 0; stepping;) {
            const std::int64_t steady = time::steady_utc_milliseconds();
            EXPECT_GE(steady, last);
            EXPECT_GT(time::utc_milliseconds(), 0);
            last = steady;
        }
    });
    for (int second = 0; second < 2; ++second) {
        engine.run_for(1s);
        time::set_utc_milliseconds(time::utc_milliseconds() + 1000);
    }
    stepping = false;
    worker.join();
}

TEST(Dates, AreWrittenAndReadInFixedFormats) {
    const DateTime time = DateUtils::from_string("2019/03/07 14:05:09").value();
    EXPECT_EQ(DateUtils::to_unixtime(time), 1551967509);
    EXPECT_EQ(DateUtils::to_safe_string(time), "20190307-14-05-09");
    EXPECT_EQ(DateUtils::from_safe_string("20190307-14-05-09"), time);
    EXPECT_EQ(DateTimeExtension::debug_second_ms_string(time + 45ms), "9.45 ");
    for (const char* text : {"", "2019-03-07 14:05:09", "2019/02/30 14:05:09", "2019/03/07 24:05:09"}) {
        EXPECT_FALSE(DateUtils::from_string(text)) << text;
    }
    // 65'999 ms are cut down to 65 s, not rounded to 66. Minutes run on past an hour: 3'600'000 ms
    // give 60:00.
    EXPECT_EQ(DateUtils::millisecond_to_mm_ss(65'999), "1:05");
    EXPECT_EQ(DateUtils::millisecond_to_mm_ss(3'600'000), "60:00");
}

TEST(Panorama, MapsPicturePointsToTheSphereAndBack) {
    EXPECT_THAT(OberlakeUtils::uv_to_spherical(10, 0, 0.5f), IsNear(Vec3(10, 0, 0)));
    EXPECT_THAT(OberlakeUtils::uv_to_spherical(10, 0.25f, 0.5f), IsNear(Vec3(0, 0, -10)));
    EXPECT_THAT(OberlakeUtils::uv_to_spherical(10, 0.5f, 0), IsNear(Vec3(0, 10, 0)));
    const Vec2 back = OberlakeUtils::spherical_to_uv(OberlakeUtils::uv_to_spherical(1, 0.4f, 0.3f));
    // The way back is no exact inverse: u goes in as 0.4 and returns as 0.15, while v stays 0.3.
    EXPECT_THAT(Vec3(back, 0), IsNear(Vec3(0.15f, 0.3f, 0)));
    EXPECT_THAT(OberlakeUtils::uv_to_cube(5, 1, 1, 0), IsNear(Vec3(5, 5, -5)));
}

TEST(LocalFiles, LieInTheDataFolderOrOnAKiosksCard) {
    TestEngine engine;
    TempFolder mounts;
    mounts.write("emulated/note", "");
    mounts.write("ABCD-1234/note", "");
    file_io_local& local = file_io_local::get_instance();
    local.mount_folder = mounts.path();

    ASSERT_TRUE(local.WriteText("log.txt", "one"));
    ASSERT_TRUE(local.AppendText("log.txt", " two"));
    EXPECT_EQ(*files::read(engine.data_folder() / "log.txt"), "one two");
    // A byte order mark and UTF-16, low byte first; the length is given because the text holds
    // zero bytes.
    EXPECT_EQ(*local.ReadText(mounts.write("wide.txt", std::string_view("\xff\xfe\xe9\0\x3d\xd8\0\xde", 8))), "é😀");

    Core::get_instance().enable_kiosk = true;
    // log.txt lies in the data folder, but in kiosk mode relative names lead to the card. The
    // volume named emulated is passed over.
    EXPECT_FALSE(local.Exists("log.txt"));
    EXPECT_EQ(local.get_local_path("log.txt"), mounts.path() / "ABCD-1234/pellora/files/log.txt");
    EXPECT_TRUE(files::is_folder(mounts.path() / "ABCD-1234/pellora/files"));
}

TEST(LocalFiles, AnAppendThatFindsTheDiskFullLeavesNoTornRecord) {
    TestEngine engine;
    file_io_local& local = file_io_local::get_instance();
    ASSERT_TRUE(local.AppendText("log.txt", "one\n"));

    // The file may grow by a few bytes only, as on a disk that is nearly full.
    constexpr rlim_t room = 10;
    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    // Going past the limit raises SIGXFSZ, which ends the process by default; when it is ignored,
    // the write fails with an error instead. Of the 10 bytes 4 are in use, so 6 of the new record
    // could fit and must not stay.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit nearly_full = before;
    nearly_full.rlim_cur = room;
    setrlimit(RLIMIT_FSIZE, &nearly_full);
    const Result<> appended = local.AppendText("log.txt", "a record longer than the room that is left\n");
    setrlimit(RLIMIT_FSIZE, &before);

    EXPECT_FALSE(appended);
    EXPECT_EQ(*files::read(engine.data_folder() / "log.txt"), "one\n");
    ASSERT_TRUE(local.AppendText("log.txt", "two\n"));
    EXPECT_EQ(*files::read(engine.data_folder() / "log.txt"), "one\ntwo\n");
}

TEST(Finder, ListsVideosAndFoldersAndFallsBackToTheExternalStorage) {
    TestEngine engine;
    file_finder::default_path = "/nowhere/Download";
    file_finder("").find("/nowhere");
    EXPECT_EQ(file_finder::current_path, engine.data_folder() / "sdcard") << "the device's own storage";

    TempFolder card;
    for (const char* name : {"films/MOVIE.MP4", "films/movie.mp4.bak", "films/old/a", "films/.cache/a"})
        card.write(name, "");
    Settings::get_instance().external_storage = card.path();
    file_finder::default_path = card.path() / "Download";

    file_finder finder("mp4,mkv");
    finder.find("nowhere");
    EXPECT_EQ(file_finder::current_path, card.path());
    // The dot must be dropped from the current folder, or the `..` below could lead to films and
    // not to the card. The ending matches in capitals too, and the folder .cache is left out.
    finder.find("films/.");
    EXPECT_THAT(finder.files, ElementsAre(EndsWith("/films/MOVIE.MP4")));
    EXPECT_THAT(finder.directories, ElementsAre(EndsWith("/films/old")));
    finder.find("..");
    EXPECT_EQ(file_finder::current_path, card.path());
    finder.find("/");
    finder.up();
    EXPECT_EQ(file_finder::current_path, "/");
}

}  // namespace
}  // namespace pellora
