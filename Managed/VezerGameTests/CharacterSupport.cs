using System.Collections.Generic;
using VezerEngine;

namespace VezerGameTests
{
    // Characters, classes, items, skills and buffs made for one table, and the fakes' state
    // cleared after it.
    public static class CharacterSupport
    {
        private static readonly List<GameObject> s_Objects = new List<GameObject>();

        public static T New<T>(string name) where T : Component
        {
            var holder = new GameObject(name);
            s_Objects.Add(holder);
            return holder.AddComponent<T>();
        }

        // A bare game object, removed with the others.
        public static GameObject NewObject(string name)
        {
            var holder = new GameObject(name);
            s_Objects.Add(holder);
            return holder;
        }

        public static CharacterClass NewClass(int kind)
        {
            CharacterClass characterClass = New<CharacterClass>("Class" + kind);
            characterClass.kind = kind;
            return characterClass;
        }

        // A character of a class with its lists ready; a party member gets an empty innate skill
        // and an empty item in each class list, so that its sums see every source.
        public static Character NewCharacter(string name, CharacterClass characterClass, int level, bool member)
        {
            Character character = New<Character>(name);
            character.characterClass = characterClass;
            character.level = level;
            character.isPartyMember = member;
            if (member)
            {
                character.innateSkill = New<Skill>(name + "Innate");
                character.innateSkill.owner = character;
                characterClass.defaultItemsA.Add(New<Item>(name + "ClassA"));
                characterClass.defaultItemsB.Add(New<Item>(name + "ClassB"));
                character.classItemIndexA = characterClass.defaultItemsA.Count - 1;
                character.classItemIndexB = characterClass.defaultItemsB.Count - 1;
            }
            return character;
        }

        public static Buff NewBuff(string name, Character owner)
        {
            Buff buff = New<Buff>(name);
            buff.owner = owner;
            buff.transform.parent = owner.transform;
            return buff;
        }

        // An inactive copy-source under the effects' resource prefix, with its marker settings.
        public static GameObject EffectPrefab(string name)
        {
            return SoundPlayer.LoadPrefab(name) as GameObject;
        }

        public static void CleanUp()
        {
            foreach (GameObject holder in s_Objects)
                if (holder != null)
                    Object.DestroyImmediate(holder);
            s_Objects.Clear();
            foreach (Object found in Object.FindObjectsOfType(typeof(GameObject)))
            {
                var gameObject = (GameObject)found;
                if (gameObject.name.EndsWith("(Clone)"))
                    Object.DestroyImmediate(gameObject);
            }
            NeighbourFakes.Reset();
            RecordingCharacter.actions.Clear();
            TextureScreen204.currentBackdropName = "";
        }
    }
}
