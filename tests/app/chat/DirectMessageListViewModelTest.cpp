/*
 * Checks the list of people to message privately: who is in it, in what order, what a search
 * leaves, and what a row shows. The tests act on the roster, the participants and the private
 * messages, and the model has to follow without being refreshed by hand. Order and search are read
 * from arrangedEntries(), while single rows are looked up in entries().
 */
#include "app/chat/DirectMessages/DirectMessageListViewModel.h"
#include "tests/app/chat/ChatFixture.h"

namespace chattest {

using app::DirectMessageListViewModel;

class DirectMessageListViewModelTest : public ChatFixture {
protected:
    // Reads the arranged list, so the result reflects both the sorting and the current search.
    std::vector<std::string> names() const
    {
        std::vector<std::string> result;
        for (const auto& entry : model->arrangedEntries()->value())
            result.push_back(entry->name()->value());
        return result;
    }
    // Looks a row up by its shown name in the unarranged list and gives null when there is none.
    // The name must be the current one, since a rename changes what matches.
    std::shared_ptr<app::DirectMessageParticipantEntry> entryOf(const std::string& name) const
    {
        for (const auto& entry : model->entries()->value())
            if (entry->name()->value() == name)
                return entry;
        return nullptr;
    }

    std::shared_ptr<DirectMessageListViewModel> model = DirectMessageListViewModel::create(*container);
};

TEST_F(DirectMessageListViewModelTest, OnlyTheLocalParticipantMeansNoOneAvailable)
{
    // The local participant is not listed, so with nobody else there the search field and the
    // table give way to the notice.
    EXPECT_TRUE(model->entries()->value().empty());
    EXPECT_FALSE(model->searchVisible()->value());
    EXPECT_FALSE(model->tableViewVisible()->value());
    EXPECT_TRUE(model->noParticipantsVisible()->value());
    EXPECT_EQ(model->noParticipantsText()->value(), "No one available");
}

TEST_F(DirectMessageListViewModelTest, OrdersByLastMessageThenByNameAndReSortsOnChanges)
{
    auto dan = join("g-dan", "dan");
    auto ann = join("g-ann", "Ann Smith");
    auto carl = join("g-carl", "Carl");
    auto bea = join("g-bea", "bea");
    // Names compare without regard to case. A plain byte comparison would put "Carl" before "bea".
    EXPECT_EQ(names(), (std::vector<std::string>{"Ann Smith", "bea", "Carl", "dan"}));
    privateMessage(carl, "first", 10);
    privateMessage(dan, "later", 20);
    // Newest conversation first: dan at 20, then Carl at 10. Those without messages follow by
    // name.
    EXPECT_EQ(names(), (std::vector<std::string>{"dan", "Carl", "Ann Smith", "bea"}));
    privateMessage(carl, "latest", 30);
    EXPECT_EQ(names(), (std::vector<std::string>{"Carl", "dan", "Ann Smith", "bea"}));
    // A rename alone re-sorts the list: Ann has no messages, so as "Zed" she moves behind bea,
    // while the two with conversations stay in front.
    ann->serviceSetName("Zed");
    EXPECT_EQ(names(), (std::vector<std::string>{"Carl", "dan", "bea", "Zed"}));
}

TEST_F(DirectMessageListViewModelTest, SearchMatchesTheStartOfAnyWordLiterally)
{
    for (const auto& [guid, name] : std::vector<std::pair<std::string, std::string>>{{"g-1", "Ann Smith"},
                                                                                     {"g-2", "Mary Anderson"},
                                                                                     {"g-3", "Dan"},
                                                                                     {"g-4", "Joanne"},
                                                                                     {"g-5", "Al (Ops)"},
                                                                                     {"g-6", "A.J. Lee"}})
        join(guid, name);
    struct Case {
        std::string search;
        std::vector<std::string> expected;
    };
    // "an" finds "Ann" and the second word "Anderson" but not "Dan" or "Joanne", where it is
    // inside a word. Blanks alone filter nothing, and leading ones are dropped, so " ann s"
    // matches across the space in "Ann Smith". "(" and "a." must be taken literally: as a pattern,
    // "a." would also match "Al" and "Ann".
    const Case cases[] = {
        {"an", {"Ann Smith", "Mary Anderson"}},
        {"AN", {"Ann Smith", "Mary Anderson"}},
        {"   ", {"A.J. Lee", "Al (Ops)", "Ann Smith", "Dan", "Joanne", "Mary Anderson"}},
        {" ann s", {"Ann Smith"}},
        {"(", {"Al (Ops)"}},
        {"a.", {"A.J. Lee"}},
        {"zz", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.search);
        model->setSearchString(c.search);
        EXPECT_EQ(names(), c.expected);
        // The search field must stay even when nothing matches, or the user could not change the
        // search.
        EXPECT_TRUE(model->searchVisible()->value());
        EXPECT_EQ(model->noParticipantsVisible()->value(), c.expected.empty());
    }
    // Relies on "zz" being the last case, which leaves the list empty. This text differs from the
    // one for an empty meeting.
    EXPECT_EQ(model->noParticipantsText()->value(), "No matches found");
    EXPECT_TRUE(model->searchIconVisible()->value());
    model->setSearchString("");
    EXPECT_FALSE(model->searchIconVisible()->value());
    EXPECT_EQ(model->arrangedEntries()->value().size(), 6u);
}

TEST_F(DirectMessageListViewModelTest, RowsShowPreviewBadgeAndTheLeftNotice)
{
    auto ann = join("g-ann", "Ann Smith");
    auto entry = entryOf("Ann Smith");
    EXPECT_EQ(entry->previewMessage()->value(), "");
    EXPECT_FALSE(entry->badgeContainerVisible()->value());
    struct Case {
        int total;
        std::string badge;
    };
    int received = 0;
    // The total carries over from case to case, so the steps deliver 1, 98, 1 and 50 messages. 99
    // is the last count shown as a number.
    for (const auto& c : {Case{1, "1"}, Case{99, "99"}, Case{100, "99+"}, Case{150, "99+"}}) {
        while (received < c.total) {
            privateMessage(ann, "line one\nline two", received);
            ++received;
        }
        // The row is fetched again after the messages, so the test does not depend on the model
        // keeping the same entry object.
        entry = entryOf("Ann Smith");
        EXPECT_EQ(entry->unreadMessageCount()->value(), c.badge);
        EXPECT_TRUE(entry->badgeContainerVisible()->value());
    }
    // The preview is a single line: the line break in the message becomes a space.
    EXPECT_EQ(entry->previewMessage()->value(), "line one line two");
    EXPECT_FALSE(entry->participantLeftMeeting()->value());
    roster->participantLeft("g-ann");
    entry = entryOf("Ann Smith"); // still listed through the conversation
    ASSERT_TRUE(entry);
    EXPECT_TRUE(entry->participantLeftMeeting()->value());
    // The notice takes the place of the last message in the preview.
    EXPECT_EQ(entry->previewMessage()->value(), "User has left the meeting");
    entry->select();
    EXPECT_EQ(chatUI->currentDMPartner()->value(), ann);
}

} // namespace chattest
