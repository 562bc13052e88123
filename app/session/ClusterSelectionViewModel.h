#pragma once

#include "frameworks/basecore/Cluster.h"
#include "frameworks/talvo/Lifetime.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talvo {
template <typename T> class Property;
template <typename T> class StoredProperty;
} // namespace talvo

namespace app {

// One entry of the cluster dropdown: a built-in cluster, or none for "Other" (a custom web URL).
struct ClusterForDisplay {
    std::optional<basecore::KnownClusterType> clusterType;

    // "Prod", "Stage" or "Other".
    std::string displayName() const;
    // One entry per built-in cluster, in order, then "Other".
    static const std::vector<ClusterForDisplay>& allValues();

    bool operator==(const ClusterForDisplay&) const = default;
};

// The cluster to use for a custom cluster's text: an absolute https URL with a host. Anything else
// (no URL, another scheme, no host or one a browser would not read as written) falls back to the production
// cluster with a logged warning (the text is not logged), so a typed or remembered value can never send
// sign-in or meeting traffic in the clear or to a half-formed address.
basecore::Cluster customClusterOrProduction(std::string_view text);

// The model behind one cluster dropdown and its custom-URL field. Each form makes its own, with the
// stored property in which its choice is remembered (the sign-in form's login cluster, the join form's
// last selected cluster). With `activateOnChange`, every change of the choice or of the custom text is
// remembered at once (and the remembered cluster is written back once at construction); without it,
// only `persistCurrentlySelectedCluster()` remembers.
class ClusterSelectionViewModel final : public std::enable_shared_from_this<ClusterSelectionViewModel> {
public:
    static std::shared_ptr<ClusterSelectionViewModel>
    create(bool activateOnChange, std::shared_ptr<talvo::StoredProperty<basecore::Cluster>> preference);
    ~ClusterSelectionViewModel();

    const std::vector<ClusterForDisplay>& availableClusters() const { return ClusterForDisplay::allValues(); }
    std::shared_ptr<const talvo::Property<ClusterForDisplay>> currentlySelectedCluster() const;
    // True unless "Other" is chosen.
    bool clusterTextfieldHidden() const;
    const std::string& clusterText() const { return _clusterText; }

    // The dropdown's choice.
    void selectEntry(const ClusterForDisplay& entry);
    // The custom-URL field's text.
    void setClusterText(std::string text);
    // Selects the cluster's entry; a custom cluster's web URL also becomes the custom text.
    void selectCluster(const basecore::Cluster& cluster);
    basecore::Cluster getClusterForSelection() const;
    void persistCurrentlySelectedCluster();

private:
    ClusterSelectionViewModel(bool activateOnChange,
                              std::shared_ptr<talvo::StoredProperty<basecore::Cluster>> preference);
    void choiceChanged();

    bool _activateOnChange;
    std::shared_ptr<talvo::StoredProperty<basecore::Cluster>> _preference;
    std::shared_ptr<talvo::StoredProperty<ClusterForDisplay>> _currentlySelectedCluster;
    std::string _clusterText;
    bool _initializing = true;
    talvo::Lifetime _lifetime;
};

} // namespace app
