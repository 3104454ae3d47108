#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/scene/scene_manager.h"
#include "platform/scene/template_library.h"
#include "support/console_session.h"

namespace {

// The scene list is read as any data file: an entry of the wrong shape stops the start with
// its place named, instead of a number that wraps or a name that silently goes.
TEST(SceneList, EntriesOfTheWrongShapeAreNamedAndGoodOnesRead) {
    const std::string dir = MakeTempDir("scene-list");
    platform::TemplateLibrary templates(dir);
    const std::vector<std::string> bad{
        R"({"number": 4294967297, "file": "a.json"})",   R"({"number": -1, "file": "a.json"})",
        R"({"number": 1.5, "file": "a.json"})",          R"({"number": 1, "file": ["a.json"]})",
        R"({"number": 1, "file": "a.json", "name": 7})", R"("a.json")",
    };
    for (const std::string& entry : bad) {
        std::ofstream(dir + "/scenes.json") << R"({"scenes": [)" << entry << "]}";
        platform::SceneManager scenes(dir, templates);
        std::string error;
        EXPECT_FALSE(scenes.LoadList(error)) << entry;
        EXPECT_NE(error.find("scenes.json: scenes[0]"), std::string::npos)
            << entry << ": " << error;
    }
    std::ofstream(dir + "/scenes.json")
        << R"({"scenes": [{"number": 3, "file": "a.json", "name": "A"}, {"number": 4, "file": "b.json"}]})";
    platform::SceneManager scenes(dir, templates);
    std::string error;
    ASSERT_TRUE(scenes.LoadList(error)) << error;
    ASSERT_NE(scenes.Find(3), nullptr);
    EXPECT_EQ(scenes.Find(3)->name, "A");
    EXPECT_EQ(scenes.Find(4)->file, "b.json");
}

}  // namespace
