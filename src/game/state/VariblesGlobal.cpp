#include "game/state/VariblesGlobal.h"

namespace hh::game {

void describeFields(TypeBuilder<VariblesGlobal>& t) {
    using V = VariblesGlobal;
    t.field("Sensitivity", &V::Sensitivity);
    t.field("Level", &V::Level);
    t.field("Achievement1", &V::Achievement1);
    t.field("Achievement2", &V::Achievement2);
    t.field("Achievement3", &V::Achievement3);
    t.field("Achievement4", &V::Achievement4);
    t.field("GameMode", &V::GameMode);
    t.field("SelectLanguage", &V::SelectLanguage);
    t.field("SpeedKick", &V::SpeedKick);
    t.field("MouseLookControll", &V::MouseLookControll);

    t.field("SelectObject", &V::SelectObject);
    t.field("SelectObjectOld", &V::SelectObjectOld);
    t.field("ActionDropDown", &V::ActionDropDown);

    t.field("Ammo", &V::Ammo);
    t.field("PartPistol", &V::PartPistol);
    t.field("BankaEnergy", &V::BankaEnergy);
    t.field("BankaEnergyTime", &V::BankaEnergyTime);
    t.field("EnergySpeed", &V::EnergySpeed);
    t.field("PositionUP", &V::PositionUP);
    t.field("PlayerHide", &V::PlayerHide);
    t.field("Death", &V::Death);
    t.field("tCanvasBlood", &V::tCanvasBlood);
    t.field("tCanvasUpDown", &V::tCanvasUpDown);
    t.field("PauseGame", &V::PauseGame);
    t.field("infoboxText", &V::infoboxText);

    t.field("CODEnumberGenerate", &V::CODEnumberGenerate);
    t.field("CODEnumber", &V::CODEnumber);
    t.choice("CODEnumberGenerateOpen", &V::CODEnumberGenerateOpen, {"CLOSE", "OPEN"});
    t.field("Wrench", &V::Wrench);
    t.field("Wrench2", &V::Wrench2);
    t.field("Wrench3", &V::Wrench3);
    t.field("Wrench4", &V::Wrench4);
    t.field("carKoleso", &V::carKoleso);
    t.field("carBenzin", &V::carBenzin);
    t.field("game2_Gvozdi", &V::game2_Gvozdi);
    t.field("game2_OpenDoor", &V::game2_OpenDoor);
    t.field("Camera01", &V::Camera01);
    t.field("game2_PosGrandPA", &V::game2_PosGrandPA);
    t.field("game2_meatCoor", &V::game2_meatCoor);

    t.field("MaSee", &V::MaSee);
    t.field("PaSee", &V::PaSee);
    t.field("DogSee", &V::DogSee);
    t.field("BadEndNumber", &V::BadEndNumber);
    t.field("BadEndDog1", &V::BadEndDog1);
    t.field("game2_Final", &V::game2_Final);
}

void clearLevelFields(VariblesGlobal& v) {
    v.PlayerHide = 0;
    v.SelectObject.clear();
    v.SelectObjectOld.clear();
    v.Death = 0;
    v.Ammo = 0;
    v.BankaEnergy = 0;
    v.EnergySpeed = 0;
    v.PauseGame = false;
    v.carKoleso = 0;
    v.carBenzin = 0;
    v.game2_Gvozdi = 0;
    v.Wrench = v.Wrench2 = v.Wrench3 = v.Wrench4 = 0;
    v.game2_OpenDoor = 0;
    v.game2_PosGrandPA = 0;
}

}  // namespace hh::game
