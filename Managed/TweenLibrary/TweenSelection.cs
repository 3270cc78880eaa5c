using System;
using System.Runtime.CompilerServices;
using VezerEngine;
using K = TweenConstants;

// The choice of preparation and step from the tween's type and method, and the straight
// translations. Slot 0 of a kind's slots holds the start, 1 the end (the amplitude for jitter and
// kick), 2 the current value.
public partial class TweenEngine
{
    // Runs the pair's preparation and keeps its step; an unknown pair keeps none.
    private void SelectTweenSteps()
    {
        if (tweenType == null)
            return;
        Action prepare = null;
        ApplyStep step = null;
        bool translationTo = false;
        switch (tweenType)
        {
            case K.TypeValueCallback:
                switch (tweenMethod)
                {
                    case K.MethodFloatValue: prepare = PrepareFloatValue; step = StepFloatValue; break;
                    case K.MethodVector2Value: prepare = PrepareVector2Value; step = StepVector2Value; break;
                    case K.MethodVector3Value: prepare = PrepareVector3Value; step = StepVector3Value; break;
                    case K.MethodColor: prepare = PrepareColorValue; step = StepColorValue; break;
                    case K.MethodRectValue: prepare = PrepareRectValue; step = StepRectValue; break;
                }
                break;
            case K.TypeColor:
                if (tweenMethod == K.MethodToValue) { prepare = PrepareColorTo; step = StepColor; }
                break;
            case K.TypeSound:
                if (tweenMethod == K.MethodToValue) { prepare = PrepareSoundTo; step = StepSound; }
                break;
            case K.TypeClipPlayback:
                prepare = PrepareClipPlayback; step = StepClipPlayback;
                break;
            case K.TypeTranslation:
                switch (tweenMethod)
                {
                    case K.MethodToValue:
                        if (args.Contains(K.Path)) { prepare = PreparePathTranslation; step = StepPathTranslation; }
                        else { prepare = PrepareTranslationTo; step = StepTranslationTo; translationTo = true; }
                        break;
                    case K.MethodAddAmount:
                    case K.MethodByAmount: prepare = PrepareTranslationAmount; step = StepTranslationAmount; break;
                }
                break;
            case K.TypeScale:
                switch (tweenMethod)
                {
                    case K.MethodToValue: prepare = PrepareScaleTo; step = StepScale; break;
                    case K.MethodByAmount: prepare = PrepareScaleBy; step = StepScale; break;
                    case K.MethodAddAmount: prepare = PrepareScaleAdd; step = StepScale; break;
                }
                break;
            case K.TypeTurn:
                switch (tweenMethod)
                {
                    case K.MethodToValue: prepare = PrepareTurnTo; step = StepTurnTo; break;
                    case K.MethodAddAmount: prepare = PrepareTurnAdd; step = StepTurnAmount; break;
                    case K.MethodByAmount: prepare = PrepareTurnBy; step = StepTurnAmount; break;
                }
                break;
            case K.TypeJitter:
                switch (tweenMethod)
                {
                    case K.MethodPosition: prepare = PrepareJitterPosition; step = StepJitterPosition; break;
                    case K.MethodScale: prepare = PrepareJitterScale; step = StepJitterScale; break;
                    case K.MethodRotation: prepare = PrepareJitterRotation; step = StepJitterRotation; break;
                }
                break;
            case K.TypeKick:
                switch (tweenMethod)
                {
                    case K.MethodPosition: prepare = PrepareKickPosition; step = StepKickPosition; break;
                    case K.MethodRotation: prepare = PrepareKickRotation; step = StepKickRotation; break;
                    case K.MethodScale: prepare = PrepareKickScale; step = StepKickScale; break;
                }
                break;
            case K.TypeFacing:
                if (tweenMethod == K.MethodToValue) { prepare = PrepareFacingTo; step = StepFacing; }
                break;
        }
        if (prepare == null)
            return;
        prepare();
        applyStep = step;
        m_SelectedStep = step;
        m_StepsTranslationTo = translationTo;
    }

    // The step of a frame: while applyStep is the one SelectTweenSteps chose, a translation to a
    // value is stepped directly instead of through the delegate.
    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    private void ApplyFrameStep()
    {
        if (m_StepsTranslationTo && (object)applyStep == (object)m_SelectedStep)
            StepTranslationTo();
        else
            applyStep();
    }

    private Vector3 EaseVector(Vector3 start, Vector3 end)
    {
        return new Vector3(easeFunction(start.x, end.x, progress), easeFunction(start.y, end.y, progress), easeFunction(start.z, end.z, progress));
    }

    private Vector3 CurrentPosition()
    {
        return isLocal ? OwnTransform.localPosition : OwnTransform.position;
    }

    private void SetCurrentPosition(Vector3 position)
    {
        if (isLocal)
            OwnTransform.localPosition = position;
        else
            OwnTransform.position = position;
    }

    private void PrepareTranslationTo()
    {
        vectorSlots = new Vector3[3];
        vectorSlots[0] = CurrentPosition();
        vectorSlots[1] = GivenValue(args, K.Position, vectorSlots[0], TransformPart.Position);
        m_StepFrom = vectorSlots[0];
        m_StepTo = vectorSlots[1];
        if (IsTrue(args, K.FaceAlongPath))
            args[K.FacingTarget] = vectorSlots[1];
    }

    // Reads its start and end from the component's own fields (slots 0 and 1 never change once
    // prepared), eases the three axes through one choice of curve and writes the position once a step.
    private void StepTranslationTo()
    {
        Vector3 position;
        EaseAxes(ref m_StepFrom, ref m_StepTo, out position);
        vectorSlots[2] = position;
        Transform own = OwnTransform;
        if (isLocal)
        {
            own.localPosition = position;
            if (progress == 1f)
                own.localPosition = m_StepTo;
        }
        else
        {
            own.position = position;
            if (progress == 1f)
                own.position = m_StepTo;
        }
    }

    private void PrepareTranslationAmount()
    {
        vectorSlots = new Vector3[6];
        vectorSlots[4] = transform.eulerAngles;
        vectorSlots[0] = vectorSlots[1] = vectorSlots[3] = transform.position;
        Vector3 amount;
        if (TryVector3(args, K.Amount, out amount))
            vectorSlots[1] = vectorSlots[0] + amount;
        else
            vectorSlots[1] = AddAxes(args, vectorSlots[1], 1f);
        if (IsTrue(args, K.FaceAlongPath))
            args[K.FacingTarget] = vectorSlots[1];
    }

    // Moves by the increment since the last step, along the rotation at the start while the object
    // faces a target.
    private void StepTranslationAmount()
    {
        bool facing = args.Contains(K.FacingTarget);
        Vector3 turned = Vector3.zero;
        if (facing)
        {
            turned = transform.eulerAngles;
            transform.eulerAngles = vectorSlots[4];
        }
        vectorSlots[2] = EaseVector(vectorSlots[0], vectorSlots[1]);
        transform.Translate(vectorSlots[2] - vectorSlots[3], space);
        vectorSlots[3] = vectorSlots[2];
        if (facing)
            transform.eulerAngles = turned;
    }
}
