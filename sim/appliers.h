// The command appliers, one per command kind, in kind order (0 `move_player` to 26 `table_order`): members
// of `qm::World`, so this file is included once, inside the World's own body (sim/world.h), and nowhere
// else. `World::apply` dispatches a command to the one of its kind.
//
// An applier runs only on a command that its validator accepted against the same world a moment before; it
// never refuses and never repeats the checks, and what it does not find it passes over. It receives the
// submitting player's id and the payload, changes the world in place and returns its events in the order
// they arose, with the events of what it calls (effects, interaction on arrival, fights) at the point of
// the call.

std::vector<SimEvent> applyMovePlayer(const ContentDB& content, uint8_t player, const cmd::MovePlayer& c);
std::vector<SimEvent> applyChoosePerk(const ContentDB& content, uint8_t player, const cmd::ChoosePerk& c);
std::vector<SimEvent> applyInteract(const ContentDB& content, uint8_t player, const cmd::Interact& c);
std::vector<SimEvent> applyChooseOption(const ContentDB& content, uint8_t player, const cmd::ChooseOption& c);
std::vector<SimEvent> applyDropItem(const ContentDB& content, uint8_t player, const cmd::DropItem& c);
std::vector<SimEvent> applyEquipItem(const ContentDB& content, uint8_t player, const cmd::EquipItem& c);
std::vector<SimEvent> applyUnequipItem(const ContentDB& content, uint8_t player, const cmd::UnequipItem& c);
std::vector<SimEvent> applyUseItem(const ContentDB& content, uint8_t player, const cmd::UseItem& c);
std::vector<SimEvent> applyTakeItem(const ContentDB& content, uint8_t player, const cmd::TakeItem& c);
std::vector<SimEvent> applyPutItem(const ContentDB& content, uint8_t player, const cmd::PutItem& c);
std::vector<SimEvent> applyBuyItem(const ContentDB& content, uint8_t player, const cmd::BuyItem& c);
std::vector<SimEvent> applySellItem(const ContentDB& content, uint8_t player, const cmd::SellItem& c);
std::vector<SimEvent> applyEndTrade(const ContentDB& content, uint8_t player, const cmd::EndTrade& c);
std::vector<SimEvent> applyAttack(const ContentDB& content, uint8_t player, const cmd::Attack& c);
std::vector<SimEvent> applyEndTurn(const ContentDB& content, uint8_t player, const cmd::EndTurn& c);
std::vector<SimEvent> applyTalkToCompanion(const ContentDB& content, uint8_t player,
                                           const cmd::TalkToCompanion& c);
std::vector<SimEvent> applyTravelTo(const ContentDB& content, uint8_t player, const cmd::TravelTo& c);
std::vector<SimEvent> applyChooseBackground(const ContentDB& content, uint8_t player,
                                            const cmd::ChooseBackground& c);
std::vector<SimEvent> applyRaiseSkill(const ContentDB& content, uint8_t player, const cmd::RaiseSkill& c);
std::vector<SimEvent> applyPlaceDecor(const ContentDB& content, uint8_t player, const cmd::PlaceDecor& c);
std::vector<SimEvent> applyPickUpDecor(const ContentDB& content, uint8_t player, const cmd::PickUpDecor& c);
std::vector<SimEvent> applyGiveItem(const ContentDB& content, uint8_t player, const cmd::GiveItem& c);
std::vector<SimEvent> applyDoTask(const ContentDB& content, uint8_t player, const cmd::DoTask& c);
std::vector<SimEvent> applyAssignTask(const ContentDB& content, uint8_t player, const cmd::AssignTask& c);
std::vector<SimEvent> applyPickLock(const ContentDB& content, uint8_t player, const cmd::PickLock& c);
std::vector<SimEvent> applyShipOrder(const ContentDB& content, uint8_t player, const cmd::ShipOrder& c);
std::vector<SimEvent> applyTableOrder(const ContentDB& content, uint8_t player, const cmd::TableOrder& c);
