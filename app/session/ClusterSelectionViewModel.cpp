/*
 * Turns a dropdown entry plus a free text into the cluster to use, and stores the result in the
 * preference it was created with. The selected entry is an observable property, while the text is
 * a plain string whose setter reports changes itself; both paths end in `choiceChanged`, which
 * writes the preference when `_activateOnChange` is set. `create` loads the remembered cluster
 * first and subscribes afterwards, so loading does not count as a user's change.
 */
#include "app/session/ClusterSelectionViewModel.h"

#include "app/services/UserDefaultsKeys.h"
#include "frameworks/basecore/HostName.h"
#include "frameworks/basecore/UserDefaultsProtocol.h"
#include "frameworks/talvo/StoredProperty.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Log.h"

namespace app {

std::string ClusterForDisplay::displayName() const
{
    if (!clusterType)
        return "Other";
    switch (*clusterType) {
    case basecore::KnownClusterType::production:
        return "Prod";
    case basecore::KnownClusterType::stage:
        return "Stage";
    }
    // Reached only by an enum value without a case above.
    return "Other";
}

// Built on first use and kept for the life of the program, so the returned reference stays valid.
// The "Other" entry is appended unconditionally, so the list is never empty and the constructor
// may call `front()`.
const std::vector<ClusterForDisplay>& ClusterForDisplay::allValues()
{
    static const std::vector<ClusterForDisplay> values = [] {
        std::vector<ClusterForDisplay> entries;
        for (auto type : basecore::allKnownClusterTypes())
            entries.push_back(ClusterForDisplay{type});
        entries.push_back(ClusterForDisplay{std::nullopt});
        return entries;
    }();
    return values;
}

basecore::Cluster customClusterOrProduction(std::string_view text)
{
    const auto url = foundation::URL::fromString(text);
    // The order matters: `url` must hold a value before its scheme and host are read. An http URL,
    // for example, parses but fails the scheme test and yields production.
    if (url && url->scheme() == "https" && basecore::connectableHost(*url))
        return basecore::Cluster::withWebURL(*url);
    LOG_WARNING("The custom cluster is no https URL with a plain host name; using the production cluster");
    return basecore::Cluster::fromCluster(basecore::KnownClusterType::production);
}

std::shared_ptr<ClusterSelectionViewModel>
ClusterSelectionViewModel::create(bool activateOnChange,
                                  std::shared_ptr<talvo::StoredProperty<basecore::Cluster>> preference)
{
    foundation::precondition(preference != nullptr, "ClusterSelectionViewModel needs the remembered cluster");
    // Plain `new` is used because the constructor is private and `make_shared` could not reach it.
    auto model = std::shared_ptr<ClusterSelectionViewModel>(
        new ClusterSelectionViewModel(activateOnChange, preference));
    // Runs before the subscription and while `_initializing` is true. The entry is set before its
    // text, so a write between the two would replace a remembered custom cluster with production.
    model->selectCluster(preference->value());
    model->_initializing = false;
    // The model owns the property that holds this callback; a strong pointer here would keep both
    // alive forever.
    std::weak_ptr<ClusterSelectionViewModel> weakModel = model;
    model->_currentlySelectedCluster->onChange(model->_lifetime, [weakModel] {
        if (auto self = weakModel.lock())
            self->choiceChanged();
    });
    // The one write-back after loading. A remembered custom cluster that
    // `customClusterOrProduction` rejects is thereby replaced by production in the preference, if
    // `_activateOnChange` is set.
    model->choiceChanged();
    return model;
}

ClusterSelectionViewModel::ClusterSelectionViewModel(
    bool activateOnChange, std::shared_ptr<talvo::StoredProperty<basecore::Cluster>> preference)
    : _activateOnChange(activateOnChange)
    , _preference(std::move(preference))
    , _currentlySelectedCluster(
          std::make_shared<talvo::StoredProperty<ClusterForDisplay>>(ClusterForDisplay::allValues().front()))
{
    // A function-local static, so the registration runs for the first model and not again for
    // later ones.
    static const bool reflected = foundation::reflectClass(
        "ClusterSelectionViewModel",
        foundation::StoredProperties<ClusterSelectionViewModel>()
            .add("activateOnChange", &ClusterSelectionViewModel::_activateOnChange)
            .add("preference", &ClusterSelectionViewModel::_preference)
            .add("currentlySelectedCluster", &ClusterSelectionViewModel::_currentlySelectedCluster)
            .add("clusterText", &ClusterSelectionViewModel::_clusterText)
            .add("initializing", &ClusterSelectionViewModel::_initializing));
    (void)reflected;
}

ClusterSelectionViewModel::~ClusterSelectionViewModel() = default;

std::shared_ptr<const talvo::Property<ClusterForDisplay>>
ClusterSelectionViewModel::currentlySelectedCluster() const
{
    return _currentlySelectedCluster;
}

bool ClusterSelectionViewModel::clusterTextfieldHidden() const
{
    return _currentlySelectedCluster->value().clusterType.has_value();
}

void ClusterSelectionViewModel::selectEntry(const ClusterForDisplay& entry)
{
    _currentlySelectedCluster->setValue(entry);
}

// Unchanged text returns early and causes no write. The text is kept whichever entry is selected,
// so it is still there when the user goes from "Other" to "Prod" and back.
void ClusterSelectionViewModel::setClusterText(std::string text)
{
    if (text == _clusterText)
        return;
    _clusterText = std::move(text);
    if (!_initializing)
        choiceChanged();
}

// A built-in cluster leaves the custom text as it was.
void ClusterSelectionViewModel::selectCluster(const basecore::Cluster& cluster)
{
    selectEntry(ClusterForDisplay{cluster.knownType()});
    if (!cluster.knownType())
        setClusterText(cluster.webURL().absoluteString());
}

// The text counts only when the entry has no built-in type. Text that is not acceptable gives
// production here, while `clusterText()` still returns what was typed.
basecore::Cluster ClusterSelectionViewModel::getClusterForSelection() const
{
    if (const auto type = _currentlySelectedCluster->value().clusterType)
        return basecore::Cluster::fromCluster(*type);
    return customClusterOrProduction(_clusterText);
}

// Stores the resolved cluster, not the raw text, so a half-typed URL is remembered as production
// until it becomes acceptable.
void ClusterSelectionViewModel::persistCurrentlySelectedCluster()
{
    _preference->setValue(getClusterForSelection());
}

void ClusterSelectionViewModel::choiceChanged()
{
    if (_activateOnChange)
        persistCurrentlySelectedCluster();
}

} // namespace app
